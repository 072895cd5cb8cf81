# The build machine's own asset generator (which also draws the icon) and pack builder for a cross build: made
# from the same sources with the build machine's compiler in <build>/host, or taken from the
# folder MQ_HOST_TOOLS_DIR (for example the tools folder of a Linux build tree) when it is given,
# in a cross build or not.
# Sets MQ_ASSET_GENERATOR and MQ_PACK_BUILDER to the programs' paths.

set(MQ_HOST_TOOLS_DIR "" CACHE PATH "Folder with the build machine's mq_asset_generator and mq_pack_builder (empty: build them)")

set(host_tools mq_asset_generator mq_pack_builder)
if(MQ_HOST_TOOLS_DIR)
  set(host_tools_dir "${MQ_HOST_TOOLS_DIR}")
  foreach(tool ${host_tools})
    if(NOT EXISTS "${host_tools_dir}/${tool}")
      message(FATAL_ERROR "MQ_HOST_TOOLS_DIR has no ${tool}: build that tree first")
    endif()
  endforeach()
else()
  include(ExternalProject)
  set(host_binary_dir "${CMAKE_BINARY_DIR}/host")
  set(host_tools_dir "${host_binary_dir}/tools")
  set(host_tool_paths ${host_tools})
  list(TRANSFORM host_tool_paths PREPEND "${host_tools_dir}/")
  ExternalProject_Add(mq_host_tools
    SOURCE_DIR "${PROJECT_SOURCE_DIR}"
    BINARY_DIR "${host_binary_dir}"
    CMAKE_GENERATOR Ninja
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DMQ_BUILD_TESTS=OFF
    BUILD_COMMAND ${CMAKE_COMMAND} --build "${host_binary_dir}" --target ${host_tools}
    BUILD_BYPRODUCTS ${host_tool_paths}
    INSTALL_COMMAND ""
    BUILD_ALWAYS TRUE)
endif()

set(MQ_ASSET_GENERATOR "${host_tools_dir}/mq_asset_generator")
set(MQ_PACK_BUILDER "${host_tools_dir}/mq_pack_builder")
