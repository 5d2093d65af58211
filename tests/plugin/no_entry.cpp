// A library that loads but exports no REALPluginMain: what the host-level
// tests hand the stand-in host to see it refuse such a file.
extern "C" int NoPluginEntryHere() { return 0; }
