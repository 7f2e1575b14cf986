# The Windows resources (resources/windows/halvorn.rc: manifest, icon, version) as an object
# library, so the linker keeps them: a resource in a static library is dropped, as nothing
# refers to it. Linked into halvorn.exe and into the Windows test program, which checks them.

enable_language(RC)

set(_halvorn_resource_dir ${CMAKE_SOURCE_DIR}/resources/windows)
set(_halvorn_generated_dir ${CMAKE_BINARY_DIR}/generated/windows)
configure_file(${_halvorn_resource_dir}/halvorn_version.h.in ${_halvorn_generated_dir}/halvorn_version.h @ONLY)

add_library(halvorn_windows_resources OBJECT ${_halvorn_resource_dir}/halvorn.rc)
# The script names the manifest, the icon and the version header without a folder.
set(_halvorn_icon_dir ${CMAKE_SOURCE_DIR}/assets/icons)
target_include_directories(halvorn_windows_resources PRIVATE
  ${_halvorn_resource_dir} ${_halvorn_icon_dir} ${_halvorn_generated_dir})
set_source_files_properties(${_halvorn_resource_dir}/halvorn.rc PROPERTIES OBJECT_DEPENDS
  "${_halvorn_resource_dir}/halvorn.manifest;${_halvorn_icon_dir}/window-icon.ico;${_halvorn_generated_dir}/halvorn_version.h")

# Links the resources into an executable. With MSVC the linker would add a manifest of its own,
# which would clash with the one in the script.
function(halvorn_add_windows_resources target)
  target_sources(${target} PRIVATE $<TARGET_OBJECTS:halvorn_windows_resources>)
  if(MSVC)
    target_link_options(${target} PRIVATE /MANIFEST:NO)
  endif()
endfunction()

# halvorn-inspect's manifest alone (resources/windows/halvorn-inspect.rc): the console tool has
# no window, so no icon and no DPI setting; it reads its arguments and files in UTF-8.
add_library(halvorn_inspect_resources OBJECT ${_halvorn_resource_dir}/halvorn-inspect.rc)
target_include_directories(halvorn_inspect_resources PRIVATE ${_halvorn_resource_dir})
set_source_files_properties(${_halvorn_resource_dir}/halvorn-inspect.rc PROPERTIES OBJECT_DEPENDS
  "${_halvorn_resource_dir}/halvorn-inspect.manifest")

function(halvorn_add_inspect_resources target)
  target_sources(${target} PRIVATE $<TARGET_OBJECTS:halvorn_inspect_resources>)
  if(MSVC)
    target_link_options(${target} PRIVATE /MANIFEST:NO)
  endif()
endfunction()
