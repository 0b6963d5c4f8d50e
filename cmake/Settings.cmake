# Every setting of the build. Override one with `cmake --preset release -DVORLANE_SERVER_HOST=example.org`;
# the code reads them from the generated "BuildSettings.h".

set(VORLANE_SERVER_HOST "" CACHE STRING "The game server; empty starts the bundled one on this machine")
set(VORLANE_SERVER_PORT 5679 CACHE STRING "The game server's port")
set(VORLANE_INITIAL_CIPHER_KEY 9e27c4a1d85b36f0e19a4c7d02b8f563 CACHE STRING "The key of a login, in hex; the server needs the same")
set(VORLANE_DEV_GRANT 730214 CACHE STRING "The number with which the server grants developer mode; not 0")
set(VORLANE_DEV_SERVER_HOST 127.0.0.1 CACHE STRING "The server that developers can switch to, on port 5679")
set(VORLANE_DEV_WORKBOOK_URL http://127.0.0.1:8000/Datasheet.xlsx CACHE STRING "The workbook that the developer panel reloads")
set(VORLANE_ADS_GAME_ID vorlane CACHE STRING "The game's name with the ad service")
set(VORLANE_STORE_PAGE https://example.org/store/vorlane CACHE STRING "The game's page in the store")
set(VORLANE_FAN_PAGE https://example.org/vorlane/fans CACHE STRING "The fan page, unless the datasheet names another")
set(VORLANE_MARKET_NAME Direct CACHE STRING "The store that this build is distributed through; shop items can be limited to one")
set(VORLANE_HARROWGATE_PAGE https://example.org/store/harrowgate CACHE STRING "The store page of the sister game Harrowgate")
set(VORLANE_TIDEMARK_PAGE https://example.org/store/tidemark CACHE STRING "The store page of the sister game Tidemark")
set(VORLANE_SERIAL_PREFIX Sleet CACHE STRING "The first word of an installation's key; saved data depends on it")
set(VORLANE_SERIAL_SUFFIX Lane CACHE STRING "The last word of an installation's key; saved data depends on it")

configure_file(cmake/BuildSettings.h.in generated/BuildSettings.h @ONLY)
