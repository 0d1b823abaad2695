# Writes the bytes of INPUT as the clean-up program image the uninstaller carries (OUTPUT).
file(READ "${INPUT}" bytes HEX)
string(LENGTH "${bytes}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n"
       bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp" "// Made by the build from the clean-up program; do not edit.\n"
     "#include \"uninstall/cleaner.h\"\n\n"
     "alignas(16) const unsigned char kCleanerImage[] = {\n${bytes}};\n"
     "const std::size_t kCleanerImageSize = ${size};\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
