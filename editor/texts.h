// Every text the editor shows the user: control captions and message box texts, Czech, as
// Windows-1250 bytes. Texts with %s or %d are formats for snprintf.
#pragma once

// The window's class name and title.
extern const char* const EditorWindowName;

// Captions.
extern const char* const WebAddress;
extern const char* const XCaption;
extern const char* const PrevMapCaption;
extern const char* const NextMapCaption;
extern const char* const ConfirmCaption;
extern const char* const AllPassCaption;
extern const char* const NoGroundCaption;
extern const char* const NoAirCaption;
extern const char* const NoPassCaption;
extern const char* const NoBuildCaption;
extern const char* const ClearAllCaption;
extern const char* const SaveCaption;
extern const char* const ConvertCaption;
extern const char* const WaitCaption;
extern const char* const ConvertDoneCaption;

// Messages: the caption of every box, and the texts.
extern const char* const MessageCaption;
extern const char* const MissingMapText;
extern const char* const TooShortMapText;   // %s: file name
extern const char* const BadWidthMapText;   // %s: file name, %d: width, %d, %d: the range
extern const char* const BadHeightMapText;  // %s: file name, %d: height, %d, %d: the range
extern const char* const SaveFailedText;
// %s: file name, %s: where the saved map is, %s: file name.
extern const char* const SaveKeptAsideText;
extern const char* const UnsavedChangesText;  // %s: file name
extern const char* const MissingPictureText;
extern const char* const MissingPrefixText;
extern const char* const EmptyPrefixText;
extern const char* const PackageReadFailedText;
extern const char* const PackageWriteFailedText;
// The old package was removed and the new one kept aside: %s is where.
extern const char* const PackageKeptAsideText;
extern const char* const CannotReplacePackageText;
extern const char* const MissingFolderText;  // %s: the folder as given
extern const char* const TooManyFoldersText;
extern const char* const NotAnAreaFileText;  // %s: the file's name
