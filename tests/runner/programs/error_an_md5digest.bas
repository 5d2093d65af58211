Print New MD5Digest                   ' expect error: cannot print an MD5Digest; print a String, a number or a Boolean
