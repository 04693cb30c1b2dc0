# Writes a C++ source that returns the bytes of INPUT from builtInHolidayText(), so the
# program carries the holiday list and never reads it from disk.
file(READ "${INPUT}" hex HEX)
get_filename_component(input_name "${INPUT}" NAME)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
string(REGEX REPLACE "(('[^']*',){16})" "\\1\n        " bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp"
"// Generated from ${input_name}; do not edit.
#include <string_view>

namespace daybrook {

std::string_view builtInHolidayText();

std::string_view builtInHolidayText() {
    static constexpr char bytes[] = {
        ${bytes}
    };
    return std::string_view(bytes, sizeof bytes);
}

}  // namespace daybrook
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
