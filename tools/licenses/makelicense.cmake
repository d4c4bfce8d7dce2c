# Writes the Debian copyright file INPUT of LIBRARY (package PACKAGE) as the Markdown file OUTPUT:
# a line naming the library and package, then the copyright text as an indented code block, so
# that no line of it is read as Markdown.
file(READ "${INPUT}" text)
string(REPLACE "\r" "" text "${text}")
string(REGEX REPLACE "\n+$" "" text "${text}")
string(REPLACE "\n" "\n    " text "${text}")
get_filename_component(folder "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
file(WRITE "${OUTPUT}.tmp" "${LIBRARY}, as packaged by Debian (${PACKAGE}):\n\n    ${text}\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
