# Windows resources of the two programs: icon, version record and application manifest.
set(TOLVANE_WINDOWS_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})

# Renders the resource script of one program into out_file. version is "major.minor.revision".
function(tolvane_windows_resources out_file file_name description version)
  string(REPLACE "." ";" parts "${version}")
  list(GET parts 0 RC_MAJOR)
  list(GET parts 1 RC_MINOR)
  list(GET parts 2 RC_PATCH)
  set(RC_VERSION "${version}")
  set(RC_FILE_NAME "${file_name}")
  get_filename_component(RC_INTERNAL_NAME "${file_name}" NAME_WE)
  set(RC_DESCRIPTION "${description}")
  set(RC_ICON "${TOLVANE_WINDOWS_PACKAGING_DIR}/tolvane.ico")
  set(RC_MANIFEST "${TOLVANE_WINDOWS_PACKAGING_DIR}/app.manifest")
  configure_file(${TOLVANE_WINDOWS_PACKAGING_DIR}/resources.rc.in ${out_file} @ONLY)
endfunction()

# Gives a program target its resources. The manifest travels in the resources, so the linker is
# told not to make one of its own.
function(tolvane_attach_windows_resources target file_name description version)
  set(rc ${CMAKE_BINARY_DIR}/windows_resources/${target}.rc)
  tolvane_windows_resources(${rc} ${file_name} "${description}" ${version})
  target_sources(${target} PRIVATE ${rc})
  # The resource compiler reads these two files, but the build would not see them change.
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS
    "${TOLVANE_WINDOWS_PACKAGING_DIR}/app.manifest;${TOLVANE_WINDOWS_PACKAGING_DIR}/tolvane.ico")
  if(MSVC)
    target_link_options(${target} PRIVATE /MANIFEST:NO)
  endif()
endfunction()
