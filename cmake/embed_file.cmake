# Writes the bytes of INPUT as a C++ array named NAME into the header OUTPUT:
#   cmake -DINPUT=... -DOUTPUT=... -DNAME=... -P embed_file.cmake
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n  "
       bytes "${bytes}")
file(WRITE "${OUTPUT}" "#pragma once\n// Built from ${NAME}'s file; do not edit.\ninline constexpr unsigned char ${NAME}[] = {\n  ${bytes}\n};\n")
