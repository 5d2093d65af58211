// placeholder
#include <gtest/gtest.h>
void PluginSetup() {}
