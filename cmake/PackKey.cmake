# The 32-byte pack key: a build setting shared by the game and the pack builder, never in sources.
# MQ_PACK_KEY (64 hex digits) fixes it; otherwise a random key is made once for this build tree and
# kept in it. Defines the interface target mq_pack_key (header "pack_key.h") and the global
# property MQ_PACK_KEY_HEX for the pack builder's command line.

set(MQ_PACK_KEY "" CACHE STRING "AES-256 key of the resource pack, 64 hex digits (empty: random per build tree)")
set(key_file "${CMAKE_BINARY_DIR}/pack-key.txt")

if(MQ_PACK_KEY)
  set(pack_key "${MQ_PACK_KEY}")
elseif(EXISTS "${key_file}")
  file(READ "${key_file}" pack_key)
elseif(EXISTS "/dev/urandom")
  file(READ "/dev/urandom" pack_key LIMIT 32 HEX)
else()
  message(FATAL_ERROR "No random source for the pack key: set MQ_PACK_KEY to 64 hex digits")
endif()
string(STRIP "${pack_key}" pack_key)
string(TOLOWER "${pack_key}" pack_key)
string(LENGTH "${pack_key}" key_length)
if(NOT pack_key MATCHES "^[0-9a-f]+$" OR NOT key_length EQUAL 64)
  message(FATAL_ERROR "MQ_PACK_KEY must be exactly 64 hex digits")
endif()
if(NOT MQ_PACK_KEY AND NOT EXISTS "${key_file}")
  file(WRITE "${key_file}" "${pack_key}\n")
endif()

string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1, " MQ_PACK_KEY_BYTES "${pack_key}")
string(REGEX REPLACE ", $" "" MQ_PACK_KEY_BYTES "${MQ_PACK_KEY_BYTES}")
configure_file("${CMAKE_CURRENT_LIST_DIR}/pack_key.h.in" "${CMAKE_BINARY_DIR}/generated/pack_key.h" @ONLY)
set_property(GLOBAL PROPERTY MQ_PACK_KEY_HEX "${pack_key}")

add_library(mq_pack_key INTERFACE)
target_include_directories(mq_pack_key INTERFACE "${CMAKE_BINARY_DIR}/generated")
