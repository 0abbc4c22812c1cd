// The editor's texts, Windows-1250 bytes written as escapes. A letter escape is closed by
// ending the string literal, so that the letters after it do not become part of the escape.
#include "editor/texts.h"

// clang-format off
const char* const EditorWindowName = "Vellmark - Area Editor";
const char* const WebAddress = "www.vellmark.cz";
const char* const XCaption = "X";
const char* const PrevMapCaption = "<";
const char* const NextMapCaption = ">";
// OnAppCommandLine and OpenDroppedPath open an area file by setting chosenMap and calling
// LoadChosenMap, without this button being pressed.
const char* const ConfirmCaption = "Potvrdit";
const char* const AllPassCaption = "Mohou v\x9A" "ichni";
const char* const NoGroundCaption = "Nemohou pozemn\xED";
const char* const NoAirCaption = "Nemohou leteck\xE9";
// The break after \x9E is needed: the next letter, e, is a hex digit, so an unbroken literal would
// read \x9Ee, a value too large for a char. A backslash, a space or a letter past f ends an escape
// by itself.
const char* const NoPassCaption = "Nem\xF9\x9E" "e nikdo";
const char* const NoBuildCaption = "\x8E\xE1" "dn\xE1" " budova ani v\xEC\x9E";
const char* const ClearAllCaption = "Odstranit vse";
const char* const SaveCaption = "Ulozit vse";
// StartInFolder puts this caption back on ConvertButton and hides ConvertDoneLabel, so a new
// working folder begins with the conversion on offer again.
const char* const ConvertCaption = "Konvertuj soubor M.jpg na M.srf";
const char* const WaitCaption = "\xC8" "ekejte pros\xED" "m...";
const char* const ConvertDoneCaption = "Soubor M.srf \xFA" "sp\xEC\x9A" "n\xEC" " vytvo\xF8" "en";

const char* const MessageCaption = "Editor";
// Takes no arguments: M__.map is shown as it stands, so the message does not say which map was
// asked for.
const char* const MissingMapText =
    "Mapa se nenacetla! Ve slo\x9E" "ce s editorem je pot\xF8" "eba m\xEDt p\xF8\xEDslu\x9An\xFD 'M__.map' soubor.";
const char* const TooShortMapText =
    "Soubor %s je po\x9Akozen\xFD: je p\xF8\xEDli\x9A kr\xE1tk\xFD, chyb\xED v n\xECm rozm\xECry mapy.";
// The limits are arguments here, after the name and the width read, so the caller supplies the
// range; OverviewBadWidthText has its limits written in.
const char* const BadWidthMapText = "Soubor %s je po\x9Akozen\xFD: \x9A\xED\xF8ka mapy %d nen\xED v rozsahu %d a\x9E %d.";
const char* const BadHeightMapText = "Soubor %s je po\x9Akozen\xFD: v\xFD\x9Aka mapy %d nen\xED v rozsahu %d a\x9E %d.";
const char* const SaveFailedText = "Informace o \xFAvodn\xED obrazovce nelze ulo\x9Eit!";
// Takes the map's file name twice, around the path of the kept copy, because the last sentence
// tells the user what to rename that copy to. Swapping the arguments would send the user to the
// wrong file.
const char* const SaveKeptAsideText =
    "Informace o \xFAvodn\xED obrazovce nelze ulo\x9Eit! Syst\xE9m p\xF8i ukl\xE1" "d\xE1n\xED odstranil p\xF9vodn\xED soubor %s a nov\xFD nep\xF8" "ejmenoval. Mapa je ulo\x9E" "ena v souboru '%s', p\xF8" "ejmenujte jej na %s.";
const char* const UnsavedChangesText = "Mapa %s m\xE1 neulo\x9E" "en\xE9 zm\xECny. Chcete je ulo\x9Eit?";
// The two literals join into one line; the space that ends the first keeps the file name apart
// from the word before it.
const char* const MissingPictureText =
    "Soubor se nenacetl! Ve slo\x9E" "ce s editorem je pot\xF8" "eba m\xEDt p\xF8\xEDslu\x9An\xFD JPEG obr\xE1zek s n\xE1zvem "
    "'M.jpg' a s rozli\x9A" "en\xEDm 2048x2048px nebo 3072x2560px.";
// The line break falls inside a word on purpose: it also closes the \xF8 escape before the e that
// begins the next literal.
const char* const MissingPrefixText =
    "Soubor M.srf nelze vytvo\xF8it! Ve slo\x9E" "ce s editorem chyb\xED soubor 'pref.srf', nebo jej nelze p\xF8"
    "e\xE8\xEDst.";
const char* const EmptyPrefixText = "Soubor M.srf nelze vytvo\xF8it! Soubor 'pref.srf' je pr\xE1zdn\xFD.";
// Names both input files, since the text does not tell which of them could not be read whole.
const char* const PackageReadFailedText =
    "Soubor M.srf nelze vytvo\xF8it! Soubory 'pref.srf' a 'M.jpg' se nepoda\xF8ilo p\xF8" "e\xE8\xEDst cel\xE9.";
const char* const PackageWriteFailedText =
    "Soubor M.srf nelze vytvo\xF8it! Z\xE1pis do slo\x9Eky s editorem se nezda\xF8il.";
// Needs one argument only, the path of the kept file, because the package's own name is fixed in
// the text.
const char* const PackageKeptAsideText =
    "Soubor M.srf nelze vytvo\xF8it! Syst\xE9m p\xF8i ukl\xE1" "d\xE1n\xED odstranil p\xF9vodn\xED soubor M.srf a nov\xFD nep\xF8" "ejmenoval. Bal\xED\xE8" "ek je ulo\x9E" "en v souboru '%s', p\xF8" "ejmenujte jej na M.srf.";
const char* const CannotReplacePackageText =
    "Soubor M.srf nelze p\xF8" "epsat! Existuj\xED" "c\xED 'M.srf' je jen pro \xE8ten\xED, nebo to nen\xED soubor.";
// Filled by ShowWithName, whose buffer and single argument suit a form with exactly one %s. At the
// start the editor ends after it; after a drop the loaded map stays.
const char* const MissingFolderText =
    "Slo\x9Eku '%s' nelze otev\xF8\xEDt! Zadejte existuj\xED" "c\xED slo\x9Eku s mapami, nebo editor spus\x9Dte bez n\xED.";
// Shown when the split command line has more than two entries, the program's name being the first.
// An unquoted folder such as My Maps gives three, hence the advice on quotes. Merge arguments are
// taken out before this count.
const char* const TooManyFoldersText =
    "Editor otev\xEDr\xE1 jen jednu slo\x9Eku! N\xE1zev slo\x9Eky s mezerami dejte do uvozovek.";
// On the command line the file's folder is still entered and the editor starts without a map; for
// a dropped file nothing changes. The range M00 to M23 is written in the text, so it has to agree
// with what AreaFileNumberOfName accepts.
const char* const NotAnAreaFileText =
    "Soubor '%s' nelze otev\xF8\xEDt! Editor otev\xEDr\xE1 soubory map s n\xE1zvy M00.map a\x9E M23.map.";
// Promises that Ctrl+Z brings the unsaved changes back, so reloading must stay a step that can be
// undone.
const char* const ChangedOutsideText =
    "Soubor %s zm\xECnil jin\xFD program. Chcete jej na\xE8\xEDst znovu? Sv\xE9 neulo\x9E" "en\xE9 zm\xECny pak vr\xE1t\xEDte kl\xE1vesami Ctrl+Z.";
// The meaning of each answer is spelled out in the text, so the box must offer Yes, No and Cancel.
// Both the keys N, O, T and the undo after No are promised here too.
const char* const ChangedOutsideMergeText =
    "Soubor %s zm\xECnil jin\xFD program. Sv\xE9 neulo\x9E" "en\xE9 zm\xECny m\xF9\x9E" "ete slou\xE8it s jeho novou verz\xED (Ano; co se st\xF8" "etne, bude ozna\xE8" "eno, kl\xE1vesy N, O, T), na\xE8\xEDst jeho novou verzi (Ne; sv\xE9 zm\xECny pak vr\xE1t\xEDte kl\xE1vesami Ctrl+Z), nebo ponechat sv\xE9 zm\xECny (Storno).";
const char* const OverwriteOutsideChangeText =
    "Soubor %s mezit\xEDm zm\xECnil jin\xFD program. Chcete jej p\xF8" "epsat mapou z editoru?";
const char* const MapFileGoneText =
    "Soubor %s odstranil nebo p\xF8" "ejmenoval jin\xFD program. Mapa z\xF9st\xE1v\xE1 v editoru; p\xF8i ulo\x9E" "en\xED jej m\xF9\x9E" "ete vytvo\xF8it znovu.";
// Says that saving goes only to the place the map was opened from, so a save must not fall back to
// the current folder.
const char* const MapFolderGoneText =
    "Slo\x9Eka souboru %s u\x9E nen\xED tam, kde byla: p\xF8" "ejmenoval nebo p\xF8" "esunul ji jin\xFD program. Mapa z\xF9st\xE1v\xE1 v editoru a ulo\x9E\xED se jen tam, odkud byla otev\xF8" "ena.";
const char* const RecreateMapFileText =
    "Soubor %s u\x9E neexistuje. Chcete jej vytvo\xF8it znovu s mapou z editoru?";
// This form and the next two take the same arguments in the same order, file name then time, so
// one call can fill whichever fits the state of the map's file.
const char* const RecoveryOfferText =
    "Pro mapu %s je ulo\x9E" "ena z\xE1loha neulo\x9E" "en\xFD" "ch zm\xECn z %s. Chcete ji obnovit?";
const char* const RecoveryOfferChangedText =
    "Pro mapu %s je ulo\x9E" "ena z\xE1loha neulo\x9E" "en\xFD" "ch zm\xECn z %s. Soubor mapy se od t\xE9 doby zm\xECnil. Chcete z\xE1lohu obnovit?";
const char* const RecoveryOfferMergedText =
    "Pro mapu %s je ulo\x9E" "ena z\xE1loha neulo\x9E" "en\xFD" "ch zm\xECn z %s. Soubor mapy se od t\xE9 doby zm\xECnil. Chcete z\xE1lohu obnovit, slou\xE8" "enou s jeho novou verz\xED? Co se st\xF8" "etne, bude ozna\xE8" "eno (kl\xE1vesy N, O, T).";
// Tells the user that the damaged copy stays at the path given, so it must not be deleted after
// this message.
const char* const RecoveryDamagedText =
    "Z\xE1lohu neulo\x9E" "en\xFD" "ch zm\xECn mapy %s nelze na\xE8\xEDst: je po\x9Akozen\xE1, nebo m\xE1 jin\xFD rozm\xECr ne\x9E mapa. Z\xF9st\xE1v\xE1 ulo\x9E" "ena v souboru '%s'.";
const char* const RecoveryFolderFailedText =
    "Z\xE1lohu neulo\x9E" "en\xFD" "ch zm\xECn nelze zapsat do slo\x9Eky '%s'. Editor pracuje d\xE1l, ale bez z\xE1lohy.";
const char* const MapOpenElsewhereText =
    "Mapa %s je otev\xF8" "ena v jin\xE9m editoru. Jeho z\xE1lohu neulo\x9E" "en\xFD" "ch zm\xECn tento editor ponech\xE1 beze zm\xECny.";
const char* const ClipboardEmptyText = "Ve schr\xE1" "nce nen\xED \x9E\xE1" "dn\xE1" " oblast mapy: text je pr\xE1" "zdn\xFD.";
// The column can be trusted to match the user's text because TakeClipboardText gives one byte for
// each UTF-16 unit and turns anything beyond ASCII into 0x7F instead of dropping it.
const char* const ClipboardBadCharacterText =
    "Ve schr\xE1" "nce nen\xED oblast mapy: na \xF8\xE1" "dku %d ve sloupci %d je znak, kter\xFD" " nen\xED \xE8\xED" "slic\xED 0 a\x9E 7.";
const char* const ClipboardRowLengthText =
    "Ve schr\xE1" "nce nen\xED oblast mapy: \xF8\xE1" "dek %d m\xE1 %d sloupc\xF9, \xF8\xE1" "dky nad n\xEDm %d.";
const char* const ClipboardTooLargeText =
    "Oblast ve schr\xE1" "nce je v\xECt\x9A\xED ne\x9E mapa: \xF8\xE1" "dek %d, sloupec %d u\x9E le\x9E\xED mimo mapu.";
// The view's hint while no map is shown and the working folder holds no area file, in two lines.
const char* const NoMapsHereText = "Ve slo\x9E" "ce nejsou mapy M00.map a\x9E M23.map.";
// The two ways it offers are handled by OpenDroppedPath and OnAppCommandLine; both reach
// EnterFolder.
const char* const NoMapsHowText =
    "P\xF8" "et\xE1hn\xECte slo\x9Eku s mapami na okno, nebo ji zadejte editoru jako argument.";
const char* const ClipboardTooLongText = "Ve schr\xE1" "nce nen\xED oblast mapy: text je p\xF8\xEDli\x9A dlouh\xFD.";
// TakeClipboardText answers Unreadable after five failed tries to open the clipboard, 10 ms apart,
// or when the text is not handed over.
const char* const ClipboardUnreadableText = "Text ve schr\xE1" "nce nelze p\xF8" "e\xE8\xEDst. Zkop\xEDrujte jej znovu.";
// Shown only when nothing of that name exists, so a folder whose name looks like an option still
// opens. The help text follows on the console.
const char* const UnknownOptionText =
    "Volbu '%s' editor nezn\xE1! Zadejte slo\x9Eku s mapami nebo soubor mapy, nebo editor spus\x9Dte bez nich.";
// OpenDroppedPath shows it once unsaved changes are settled and the folder is entered. A map's own
// picture does not count as a second drop: with M05.map, number 5 gives the digits 0 and 5, and
// M05.BMP passes silently.
const char* const OneDropAtATimeText =
    "Editor otev\xEDr\xE1 jen jednu slo\x9Eku nebo mapu! Z p\xF8" "eta\x9E" "en\xFD" "ch soubor\xF9 otev\xEDr\xE1 jen prvn\xED, '%s'.";
const char* const OverviewCaption = "P\xF8" "ehled";
// The bar's line is put together from pieces: this one ends in a space, the size follows, and each
// state begins with its own comma, as in "Mapa 5: 80 x 64" and then the states that apply.
const char* const OverviewNumberText = "Mapa %d: ";
const char* const OverviewSizeText = "%d x %d";
const char* const OverviewLoadedText = ", na\xE8ten\xE1";
const char* const OverviewUnsavedText = ", neulo\x9E" "en\xE9 zm\xECny";
const char* const OverviewOtherVersionText = ", na disku je jin\xE1 verze";
const char* const OverviewFileGoneText = ", soubor na disku chyb\xED";
const char* const OverviewFileUnreadableNowText = ", soubor na disku nelze p\xF8" "e\xE8\xEDst";
const char* const OverviewPocketsText = ", m\xEDsta, kam jednotky nedojdou";
const char* const OverviewGitChangedText = ", li\x9A\xED se od posledn\xED" "ho commitu";
const char* const OverviewRecoveryText = ", \xE8" "ek\xE1 kopie neulo\x9E" "en\xE9 pr\xE1" "ce";
// This and the next four stand where the size would, straight after the map's number, and so begin
// without a comma.
const char* const OverviewMissingText = "soubor %s chyb\xED";
const char* const OverviewUnreadableText = "soubor %s nelze p\xF8" "e\xE8\xEDst";
const char* const OverviewTooShortText = "soubor %s je po\x9Akozen\xFD: je p\xF8\xEDli\x9A kr\xE1tk\xFD";
// The limits 64 and 96 are part of the text and only the width read is an argument; a change of
// the allowed range has to be made here as well.
const char* const OverviewBadWidthText = "soubor %s je po\x9Akozen\xFD: \x9A\xED\xF8ka mapy %d nen\xED v rozsahu 64 a\x9E 96";
const char* const OverviewBadHeightText = "soubor %s je po\x9Akozen\xFD: v\xFD\x9Aka mapy %d nen\xED v rozsahu 64 a\x9E 80";
const char* const ChangedCellsText = "Zm\xECn\xECn\xE9 bu\xF2ky: %d";
const char* const ChangedCellsHeadText = "Zm\xEC" "ny proti HEAD: %d";
const char* const GitMissingText =
    "Verzi mapy z posledn\xED" "ho commitu nelze zjistit! Program git nebyl nalezen; nainstalujte git (Git for Windows).";
const char* const NotInRepositoryText =
    "Verzi mapy z posledn\xED" "ho commitu nelze zjistit! Slo\x9Eka s mapou %s nen\xED v repozit\xE1\xF8i gitu.";
// Covers two cases in one text: the map is absent from HEAD, or what HEAD holds is not a valid map
// file.
const char* const MapNotInHeadText =
    "Mapa %s nen\xED v posledn\xEDm commitu (HEAD) repozit\xE1\xF8" "e gitu, nebo to nen\xED platn\xFD soubor mapy.";
const char* const MergeArgumentsText =
    "Slu\xE8ov\xE1n\xED nelze za\xE8\xEDt! Zadejte \xE8ty\xF8i soubory: --merge BASE LOCAL REMOTE MERGED.";
const char* const MergeInputUnreadableText =
    "Slu\xE8ov\xE1n\xED nelze za\xE8\xEDt! Soubor '%s' nelze p\xF8" "e\xE8\xEDst jako soubor mapy (chyb\xED, je po\x9Akozen\xFD nebo p\xF8\xEDli\x9A kr\xE1tk\xFD).";
// A merge by cells needs LOCAL and REMOTE of one size; the text says that the file is left
// unmerged.
const char* const MergeSizesText =
    "Mapu %s nelze slou\xE8it po bu\xF2k\xE1" "ch: LOCAL a REMOTE maj\xED r\xF9zn\xE9 rozm\xECry. Soubor z\xF9st\xE1v\xE1 neslou\xE8" "en\xFD.";
const char* const ConflictsCountText = "Konflikty: %d";
// Starts in lower case, unlike the bar's form above, as a part within the title and not a text of
// its own.
const char* const ConflictsTitleText = "konflikty: %d";
const char* const ConflictsLeftText =
    "V map\xEC %s zb\xFDv\xE1 konflikt\xF9: %d. Chcete editor p\xF8" "esto zav\xF8\xEDt? Soubor pak z\xF9stane v gitu neslou\xE8" "en\xFD.";
// Differs from the text above in what closing leaves behind: here the conflicting cells hold the
// user's own values, there git still counts the file as unmerged.
const char* const ConflictsLeftInEditorText =
    "V map\xEC %s zb\xFDv\xE1 konflikt\xF9: %d; maj\xED va\x9A" "e hodnoty. Chcete editor p\xF8" "esto zav\xF8\xEDt?";
// clang-format on
