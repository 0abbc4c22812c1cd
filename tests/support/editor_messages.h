// The editor's messages as the message box catcher records them (UTF-8).
#pragma once

namespace support {

inline constexpr const char* MissingMapMessage =
    "Mapa se nenacetla! Ve složce s editorem je potřeba mít příslušný 'M__.map' soubor.";
inline constexpr const char* SaveFailedMessage = "Informace o úvodní obrazovce nelze uložit!";
inline constexpr const char* MissingPictureMessage =
    "Soubor se nenacetl! Ve složce s editorem je potřeba mít příslušný JPEG obrázek s názvem 'M.jpg' a s "
    "rozlišením 2048x2048px nebo 3072x2560px.";
inline constexpr const char* MissingPrefixMessage =
    "Soubor M.srf nelze vytvořit! Ve složce s editorem chybí soubor 'pref.srf', nebo jej nelze přečíst.";
inline constexpr const char* EmptyPrefixMessage = "Soubor M.srf nelze vytvořit! Soubor 'pref.srf' je prázdný.";
inline constexpr const char* CannotReplaceMessage =
    "Soubor M.srf nelze přepsat! Existující 'M.srf' je jen pro čtení, nebo to není soubor.";
inline constexpr const char* WriteFailedMessage =
    "Soubor M.srf nelze vytvořit! Zápis do složky s editorem se nezdařil.";
// %s: the folder as the command line gave it.
inline constexpr const char* MissingFolderMessage =
    "Složku '%s' nelze otevřít! Zadejte existující složku s mapami, nebo editor spusťte bez ní.";
inline constexpr const char* TooManyFoldersMessage =
    "Editor otevírá jen jednu složku! Název složky s mezerami dejte do uvozovek.";
// %s: the argument.
inline constexpr const char* UnknownOptionMessage =
    "Volbu '%s' editor nezná! Zadejte složku s mapami nebo soubor mapy, nebo editor spusťte bez nich.";
// %s: the file or folder opened.
inline constexpr const char* OneDropAtATimeMessage =
    "Editor otevírá jen jednu složku nebo mapu! Z přetažených souborů otevírá jen první, '%s'.";
inline constexpr const char* ClipboardTooLongMessage = "Ve schránce není oblast mapy: text je příliš dlouhý.";
inline constexpr const char* ClipboardEmptyMessage = "Ve schránce není žádná oblast mapy: text je prázdný.";

// Before a save over a file another program changed or removed (map 5).
inline constexpr const char* OverwriteMessage5 =
    "Soubor M05.map mezitím změnil jiný program. Chcete jej přepsat mapou z editoru?";
inline constexpr const char* RecreateMessage5 =
    "Soubor M05.map už neexistuje. Chcete jej vytvořit znovu s mapou z editoru?";

}  // namespace support
