# SPDX-License-Identifier: GPL-3.0-or-later
# Run at installation time: writes the desktop entry with the installed program's full path,
# so the entry starts the program wherever the prefix is, on PATH or not.
#   TEMPLATE: the entry with @EXEC@ and @TRYEXEC@; PROGRAM: the installed program's path;
#   OUTPUT: the file to write (DESTDIR included).
set(exec "${PROGRAM}")
if(NOT exec MATCHES "^[A-Za-z0-9/._+,=@-]+$")
    # A quoted argument: backslash, quote, backquote and dollar escaped inside the quotes,
    # then backslashes escaped again as the entry's string values require.
    string(REPLACE "\\" "\\\\" exec "${exec}")
    string(REPLACE "\"" "\\\"" exec "${exec}")
    string(REPLACE "`" "\\`" exec "${exec}")
    string(REPLACE "$" "\\$" exec "${exec}")
    set(exec "\"${exec}\"")
    string(REPLACE "\\" "\\\\" exec "${exec}")
endif()
string(REPLACE "%" "%%" exec "${exec}")
set(tryexec "${PROGRAM}")
string(REPLACE "\\" "\\\\" tryexec "${tryexec}")
file(READ "${TEMPLATE}" text)
string(REPLACE "@EXEC@" "${exec}" text "${text}")
string(REPLACE "@TRYEXEC@" "${tryexec}" text "${text}")
file(WRITE "${OUTPUT}" "${text}")
message(STATUS "Installing: ${OUTPUT}")
