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
// Another program changed, removed or locked the loaded map's file (%s: its name), and the
// recovery copies of unsaved cells.
extern const char* const ChangedOutsideText;
// %s: file name; Yes merges, No reads the other version, Cancel keeps the cells
extern const char* const ChangedOutsideMergeText;
extern const char* const OverwriteOutsideChangeText;
extern const char* const MapFileGoneText;
extern const char* const MapFolderGoneText;  // %s: the file's full path as it was opened
extern const char* const RecreateMapFileText;
extern const char* const RecoveryOfferText;         // %s: file name, %s: when the copy was taken
extern const char* const RecoveryOfferChangedText;  // the same
extern const char* const RecoveryOfferMergedText;   // the same: Yes takes it merged with the file
extern const char* const RecoveryDamagedText;       // %s: file name, %s: where the copy is kept
extern const char* const RecoveryFolderFailedText;  // %s: the folder
extern const char* const MapOpenElsewhereText;      // %s: file name
// A paste of clipboard text that is not a block of cells: empty, a character not 0 to 7 (%d, %d:
// line and column), rows of different lengths (%d: line, %d: its cells, %d: the cells of the
// rows above), a block larger than any map (%d, %d: line and column).
extern const char* const ClipboardEmptyText;
extern const char* const ClipboardBadCharacterText;
extern const char* const ClipboardRowLengthText;
extern const char* const ClipboardTooLargeText;
// The view's two lines while no map is shown and the working folder holds no area file.
extern const char* const NoMapsHereText;
extern const char* const NoMapsHowText;
// Clipboard text longer than any block of cells, and text announced that could not be had.
extern const char* const ClipboardTooLongText;
extern const char* const ClipboardUnreadableText;
// A command-line argument that looks like an option and is none (%s: it).
extern const char* const UnknownOptionText;
// More than one file or folder dropped at once (%s: the one opened).
extern const char* const OneDropAtATimeText;
// The overview: its button, and what the bottom bar says of the map pointed at: "Mapa %d: ",
// then its size (%d x %d) and state, or why its area file (%s) cannot be shown (%d: the width
// or height read).
extern const char* const OverviewCaption;
extern const char* const OverviewNumberText;
extern const char* const OverviewSizeText;
extern const char* const OverviewLoadedText;
extern const char* const OverviewUnsavedText;
extern const char* const OverviewOtherVersionText;
extern const char* const OverviewFileGoneText;
extern const char* const OverviewFileUnreadableNowText;
extern const char* const OverviewPocketsText;
extern const char* const OverviewGitChangedText;
extern const char* const OverviewRecoveryText;
extern const char* const OverviewMissingText;
extern const char* const OverviewUnreadableText;
extern const char* const OverviewTooShortText;
extern const char* const OverviewBadWidthText;
extern const char* const OverviewBadHeightText;
// The changes view: how many cells differ (%d) from the file as last loaded or saved, or from
// the map's version in git's last commit; and why that version cannot be had (%s: the map's
// file name).
extern const char* const ChangedCellsText;
extern const char* const ChangedCellsHeadText;
extern const char* const GitMissingText;
extern const char* const NotInRepositoryText;
extern const char* const MapNotInHeadText;
// The merge tool (--merge BASE LOCAL REMOTE MERGED): the command line it needs, an input it
// cannot read (%s: its name), sides of different sizes (%s: the map), the conflicts left (%d)
// in the bar and the title, and the question before closing with conflicts left (%s, %d).
extern const char* const MergeArgumentsText;
extern const char* const MergeInputUnreadableText;
extern const char* const MergeSizesText;
extern const char* const ConflictsCountText;
extern const char* const ConflictsTitleText;
extern const char* const ConflictsLeftText;
extern const char* const ConflictsLeftInEditorText;  // %s: file name, %d: how many
