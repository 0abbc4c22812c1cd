# Read by CPack once for each generator (CPACK_PROJECT_CONFIG_FILE): the Windows installer is
# named vellmark-area-editor-VERSION-setup.exe, beside the .zip's vellmark-area-editor-VERSION-win64.
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-setup")
endif()
