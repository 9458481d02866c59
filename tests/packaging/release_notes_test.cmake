# SPDX-License-Identifier: MIT
# The release date and notes read from a changelog entry whose items hold
# the characters CMake's lists and AppStream's XML treat specially.
# cmake -DRELEASE_CMAKE=<cmake/Release.cmake> -DWORK=<folder> -P this file
cmake_minimum_required(VERSION 3.25)
include(${RELEASE_CMAKE})
set(PROJECT_VERSION 2.1.0)
set(changelog ${WORK}/changelog)
file(WRITE ${changelog} [=[quorvel (2.1.0) bookworm; urgency=medium

  * Faster start; smaller package [amd64 only
  * Texts for A & B <in both languages>,
    over two lines] here

 -- Someone <someone@example.org>  Sat, 5 Jun 2027 10:00:00 +0000

quorvel (2.0.0) bookworm; urgency=medium

  * Older; not in the notes

 -- Someone <someone@example.org>  Tue, 15 Dec 2026 06:00:00 +0000
]=])
quorvel_release_from_changelog(${changelog})
set(expected_notes "<p>Faster start@semicolon@ smaller package [amd64 only</p>
        <p>Texts for A &amp; B &lt;in both languages&gt;, over two lines] here</p>")
string(REPLACE "@semicolon@" ";" expected_notes "${expected_notes}")
if(NOT QUORVEL_RELEASE_DATE STREQUAL "2027-06-05")
  message(FATAL_ERROR "date: '${QUORVEL_RELEASE_DATE}'")
endif()
if(NOT QUORVEL_RELEASE_NOTES STREQUAL expected_notes)
  message(FATAL_ERROR "notes:\n${QUORVEL_RELEASE_NOTES}\nexpected:\n${expected_notes}")
endif()
message(STATUS "release date and notes as written")
