# Every setting of the build. Override one with `cmake --preset release -DVORLANE_SERVER_HOST=example.org`;
# the code reads them from the generated "BuildSettings.h".

set(VORLANE_SERVER_HOST "" CACHE STRING "The game server; empty starts the bundled one on this machine")
set(VORLANE_SERVER_PORT 5679 CACHE STRING "The game server's port")

configure_file(cmake/BuildSettings.h.in generated/BuildSettings.h @ONLY)
