// The one platform header of the program. On Windows it is <windows.h>; elsewhere it
// declares our stand-in for the Win32 subset the editor uses:
//   user32   window class and window (its title, client and screen points), message queue and
//            dispatch, the wheel and its lines a notch, painting, DrawTextA/W,
//            GetAsyncKeyState, GetKeyState, mouse capture (lost to a message box or a focus
//            change with WM_CANCELMODE and WM_CAPTURECHANGED), MessageBoxA/W,
//            MsgWaitForMultipleObjects, wsprintfA
//   gdi32    DCs, compatible bitmaps, DIB sections, brushes, pens, lines (also many at once:
//            PolyPolyline), BitBlt, pixels
//   msimg32  TransparentBlt
//   winmm    joystick queries
//   kernel32 files (also by wide name: create, flush, delete, move, replace; an open file's
//            final path and link count; a file's attributes, size and time by name), the
//            current folder, bitmap resources, tick count,
//            string helpers, last error, code page 1250 conversion both ways, the process's
//            wide command line, LocalFree, the standard output and error (GetStdHandle; a
//            process here always has them, so AttachConsole has nothing to attach), the program's
//            own path, pipes and child processes (CreatePipe, CreateProcessW, WaitForSingleObject,
//            GetExitCodeProcess)
//   processes this process's id; another process by id: its start time and whether it still
//            runs (OpenProcess, GetProcessTimes, GetExitCodeProcess); the machine's name
//   advapi32 the current user's registry keys and values (RegCreateKeyExW, RegSetValueExW,
//            RegQueryValueExW, RegCloseKey), kept in files under $XDG_CONFIG_HOME
//   shell32  CommandLineToArgvW, files dropped on a window (DragAcceptFiles, WM_DROPFILES)
//   clipboard Unicode text (CF_UNICODETEXT) in global memory: Open/Close/EmptyClipboard,
//            Set/GetClipboardData, IsClipboardFormatAvailable, GlobalAlloc/Lock/Unlock/Size/Free
#pragma once

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// mmsystem.h needs the types of windows.h.
#include <mmsystem.h>
#include <shellapi.h>
#else

#include <cstddef>
#include <cstdint>

// ---- basic types -------------------------------------------------------------------
#define WINAPI
#define CALLBACK
#define APIENTRY

// The widths are those of Windows, whatever the native compiler uses. LONG and DWORD stay at 32
// bits where a 64-bit Linux long has 64, so structures laid over file or resource bytes, such as
// BITMAPINFOHEADER, keep their layout.
typedef int BOOL;
typedef unsigned char BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef unsigned int UINT;
typedef int INT;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef int16_t SHORT;
typedef uint16_t USHORT;
typedef char CHAR;
// One UTF-16 unit, as on Windows, where a Linux wchar_t has 32 bits; native literals for it are
// therefore u"..." and not L"...". A character above U+FFFF takes two units, so lengths count
// units, not characters.
typedef char16_t WCHAR;
typedef uintptr_t UINT_PTR;
typedef intptr_t INT_PTR;
typedef uintptr_t ULONG_PTR;
typedef intptr_t LONG_PTR;
// Message parameters are as wide as a pointer because some messages carry one, as WM_CREATE does
// with its CREATESTRUCTA. Keeping one in a DWORD would lose the upper half in a 64-bit program.
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
typedef WORD ATOM;
// Red is in the low byte: RGB(0x11, 0x22, 0x33) is 0x00332211. An RGBQUAD has blue first in
// memory, so the two cannot be copied into each other without swapping red and blue.
typedef DWORD COLORREF;
typedef UINT MMRESULT;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef DWORD* LPDWORD;
typedef LONG* PLONG;

typedef void* HANDLE;
typedef void* HGDIOBJ;
typedef HANDLE HGLOBAL;
typedef HANDLE HLOCAL;
// Each handle type points to its own undefined structure, so passing an HDC where an HWND is
// expected does not compile. Any of them still converts by itself to the void pointers HANDLE and
// HGDIOBJ; the way back needs a cast, as with the result of SelectObject.
#define STANDIN_HANDLE(name) typedef struct name##__* name
STANDIN_HANDLE(HWND);
STANDIN_HANDLE(HDC);
STANDIN_HANDLE(HBITMAP);
STANDIN_HANDLE(HBRUSH);
STANDIN_HANDLE(HPEN);
STANDIN_HANDLE(HFONT);
STANDIN_HANDLE(HICON);
STANDIN_HANDLE(HMENU);
STANDIN_HANDLE(HINSTANCE);
STANDIN_HANDLE(HRSRC);
STANDIN_HANDLE(HDROP);
STANDIN_HANDLE(HKEY);
#undef STANDIN_HANDLE
typedef HICON HCURSOR;
typedef HINSTANCE HMODULE;
typedef HKEY* PHKEY;
typedef DWORD REGSAM;
typedef LONG LSTATUS;

#define TRUE 1
#define FALSE 0

// Right and bottom lie just outside the rectangle, so the width is right - left without adding
// one: {10, 20, 110, 70} is 100 by 50 and its last column is 109.
typedef struct tagRECT {
    LONG left, top, right, bottom;
} RECT, *LPRECT;
typedef const RECT* LPCRECT;
typedef struct tagPOINT {
    LONG x, y;
} POINT, *LPPOINT;

typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);

// What WM_NCCREATE and WM_CREATE carry in their second parameter.
typedef struct tagCREATESTRUCTA {
    // The last argument of CreateWindowExA. A window procedure can take its object's pointer from
    // here while CreateWindowExA has not yet returned the handle.
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    // Height comes before width and y before x, the reverse of CreateWindowExA's parameters, so
    // fill or read these fields by name and not by position.
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
} CREATESTRUCTA, *LPCREATESTRUCTA;

typedef struct tagMSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
} MSG, *LPMSG;

typedef struct tagPAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
} PAINTSTRUCT, *LPPAINTSTRUCT;

typedef struct tagWNDCLASSEXA {
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    // Either a brush or a system colour's number plus one, cast to HBRUSH: COLOR_WINDOW is 5 and
    // is given as 6. The added one keeps colour 0 apart from a null brush.
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
    HICON hIconSm;
} WNDCLASSEXA;

// The fields add up to 40 bytes without padding, so the structure can be laid directly over the
// start of a bitmap resource. Adding or widening a field would shift all that follows.
typedef struct tagBITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    // A positive height means that the bottom row is stored first, a negative one the top row.
    // Take the absolute value before computing sizes.
    LONG biHeight;
    WORD biPlanes;
    // Rows of uncompressed pixels are padded to a multiple of 4 bytes: ((width * bits + 31) / 32)
    // * 4. Five pixels of 24 bits need 15 bytes and take up 16.
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    // Zero stands for the full palette of the bit depth, so an 8-bit image with 0 here has 256
    // entries; code that finds the pixels behind the palette has to allow for it.
    DWORD biClrUsed;
    DWORD biClrImportant;
} BITMAPINFOHEADER;

typedef struct tagRGBQUAD {
    BYTE rgbBlue, rgbGreen, rgbRed, rgbReserved;
} RGBQUAD;

typedef struct tagBITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    // Stands for a palette of any length. sizeof(BITMAPINFO) is only 44 bytes, while a header with
    // 256 colours needs 40 + 256 * 4 = 1064, so a buffer that is to receive a palette must be
    // allocated larger than the type.
    RGBQUAD bmiColors[1];
} BITMAPINFO;

#pragma pack(push, 2)
// Packing to 2 bytes keeps this at the 14 bytes it has in a .bmp file. With normal alignment
// bfSize would move from offset 2 to 4 and the whole structure would grow to 16 bytes.
typedef struct tagBITMAPFILEHEADER {
    WORD bfType;
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    DWORD bfOffBits;
} BITMAPFILEHEADER;
#pragma pack(pop)

typedef struct tagBITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    // Bytes from one row to the next, padding included. Step through rows with this and not with
    // bmWidth times the pixel size.
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
} BITMAP;

typedef struct _FILETIME {
    // One 64-bit count of 100-nanosecond steps since 1601 in two halves, so a second is
    // 10,000,000. Join them by shifting the high half; a 64-bit pointer to the structure may be
    // misaligned, as it is aligned only for a DWORD.
    DWORD dwLowDateTime, dwHighDateTime;
} FILETIME, *LPFILETIME;

// What GetFileInformationByHandle tells of an open file.
typedef struct _BY_HANDLE_FILE_INFORMATION {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime, ftLastAccessTime, ftLastWriteTime;
    DWORD dwVolumeSerialNumber;
    // The high half comes first here, unlike in FILETIME. The size is (high << 32) | low: 5 GiB is
    // high 1 and low 0x40000000.
    DWORD nFileSizeHigh, nFileSizeLow;
    DWORD nNumberOfLinks;
    // Together with the volume serial number these identify the file itself, so two handles opened
    // through different names can be recognised as the same file.
    DWORD nFileIndexHigh, nFileIndexLow;
} BY_HANDLE_FILE_INFORMATION, *LPBY_HANDLE_FILE_INFORMATION;

// What GetFileAttributesExW tells of a file by its name, without opening it.
typedef enum _GET_FILEEX_INFO_LEVELS { GetFileExInfoStandard, GetFileExMaxInfoLevel } GET_FILEEX_INFO_LEVELS;
typedef struct _WIN32_FILE_ATTRIBUTE_DATA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime, ftLastAccessTime, ftLastWriteTime;
    DWORD nFileSizeHigh, nFileSizeLow;
} WIN32_FILE_ATTRIBUTE_DATA;

typedef struct joyinfo_tag {
    UINT wXpos, wYpos, wZpos, wButtons;
} JOYINFO, *LPJOYINFO;

typedef struct tagJOYCAPSA {
    WORD wMid;
    WORD wPid;
    CHAR szPname[32];
    // Positions from joyGetPos are to be read against these limits, which belong to the device.
    // The middle of an axis is halfway between them and not a fixed number.
    UINT wXmin, wXmax, wYmin, wYmax, wZmin, wZmax;
    UINT wNumButtons;
    UINT wPeriodMin, wPeriodMax;
    UINT wRmin, wRmax, wUmin, wUmax, wVmin, wVmax;
    UINT wCaps, wMaxAxes, wNumAxes, wMaxButtons;
    CHAR szRegKey[32];
    CHAR szOEMVxD[260];
} JOYCAPSA, *LPJOYCAPSA;

// ---- macros ----------------------------------------------------------------------------
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r)) | ((WORD)((BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(c) ((BYTE)(c))
#define GetGValue(c) ((BYTE)(((WORD)(c)) >> 8))
#define GetBValue(c) ((BYTE)((c) >> 16))
// The result is unsigned. A mouse x of -5 is packed as 0xFFFB and comes back as 65531, so
// coordinates that can be negative, as during mouse capture, must be cast to SHORT.
#define LOWORD(l) ((WORD)(((DWORD_PTR_STANDIN)(l)) & 0xffff))
#define HIWORD(l) ((WORD)((((DWORD_PTR_STANDIN)(l)) >> 16) & 0xffff))
// May follow the macros that name it, since a macro's text is compiled only where it is used.
typedef uintptr_t DWORD_PTR_STANDIN;
// The WORD casts keep a negative low part from spilling into the high one: (-1, 2) gives
// 0x0002FFFF. The DWORD cast fills the upper half of a 64-bit LPARAM with zeros instead of copies
// of the sign.
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)((WORD)(l) | ((DWORD)(WORD)(h) << 16)))
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)((WORD)(l) | ((DWORD)(WORD)(h) << 16)))
#define MAKEINTRESOURCEA(i) ((LPSTR)(ULONG_PTR)((WORD)(i)))
// True for a number made by MAKEINTRESOURCEA, which must not be read as a string: 2 becomes the
// pointer value 2. A null pointer passes this test too.
#define IS_INTRESOURCE(p) ((((ULONG_PTR)(p)) >> 16) == 0)

#define RT_BITMAP MAKEINTRESOURCEA(2)
#define RT_ICON MAKEINTRESOURCEA(3)
// In the embedded table an entry of this type is a whole .ico file, whereas on Windows it is a
// directory that refers to RT_ICON entries. Code that reads the bytes itself cannot treat both
// alike.
#define RT_GROUP_ICON MAKEINTRESOURCEA(14)
#define IDC_ARROW MAKEINTRESOURCEA(32512)

// window messages
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
// BeginPaint marks the invalid area as painted. A handler that neither calls it nor passes the
// message to DefWindowProcA gets the message again and again.
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUERYENDSESSION 0x0011
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_ENDSESSION 0x0016
#define WM_SHOWWINDOW 0x0018
#define WM_ACTIVATEAPP 0x001C
#define WM_CANCELMODE 0x001F
// Comes before WM_CREATE despite the higher number; likewise WM_NCDESTROY follows WM_DESTROY and
// is the last message, the place to let go of an object tied to the window.
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
// Its point is in screen coordinates, unlike that of the button and move messages, so it needs
// ScreenToClient. The turn is the high word of wParam and is signed.
#define WM_MOUSEWHEEL 0x020A
#define WM_MOUSEHWHEEL 0x020E
#define WM_CAPTURECHANGED 0x0215
#define WM_DROPFILES 0x0233
#define WM_USER 0x0400

#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2
#define SC_MINIMIZE 0xF020
#define SC_CLOSE 0xF060
#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010
// One notch of the wheel. Finer wheels send parts of it, so add the turns up and act at each full
// 120: three turns of 40 make one notch.
#define WHEEL_DELTA 120
// Not a number of lines but the setting for a page a notch; test for it before multiplying by the
// value that SPI_GETWHEELSCROLLLINES yields.
#define WHEEL_PAGESCROLL 0xFFFFFFFF
#define SPI_GETWHEELSCROLLLINES 0x0068

#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_MBUTTON 0x04
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_NUMPAD0 0x60   // 0 to 9 on the numeric keypad: 0x60 to 0x69
#define VK_ADD 0x6B       // + on the numeric keypad
#define VK_SUBTRACT 0x6D  // - on the numeric keypad
#define VK_F1 0x70
#define VK_F4 0x73
#define VK_OEM_1 0xBA     // ; on a US keyboard, the key right of P on a German one
#define VK_OEM_PLUS 0xBB  // = on a US keyboard
#define VK_OEM_4 0xDB  // [ on a US keyboard
#define VK_OEM_6 0xDD  // ] on a US keyboard

// window class and window styles
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
#define COLOR_WINDOW 5
#define WS_POPUP 0x80000000L
#define WS_VISIBLE 0x10000000L
// Equals WS_BORDER | WS_DLGFRAME, so a window with only a border also gives a nonzero result for
// style & WS_CAPTION. Compare the masked value with WS_CAPTION itself.
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_SYSMENU 0x00080000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)

#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWNOACTIVATE 4
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9
#define SW_SHOWDEFAULT 10
#define SW_FORCEMINIMIZE 11

#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001

#define QS_ALLINPUT 0x04FF
#define WAIT_OBJECT_0 0x00000000L
#define WAIT_TIMEOUT 0x00000102L
#define WAIT_FAILED 0xFFFFFFFF
// The same bits as WAIT_FAILED, but this one is a timeout passed in and the other a result handed
// back.
#define INFINITE 0xFFFFFFFF

// message boxes
#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_ICONERROR 0x00000010L
#define MB_ICONWARNING 0x00000030L
#define MB_ICONINFORMATION 0x00000040L
#define IDOK 1
#define IDCANCEL 2
#define MB_TYPEMASK 0x0000000FL
#define MB_ABORTRETRYIGNORE 0x00000002L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_RETRYCANCEL 0x00000005L
// Buttons, icon and default button each fill one hexadecimal digit of the type: MB_YESNOCANCEL |
// MB_ICONWARNING | MB_DEFBUTTON2 is 0x133. Mask a digit out and compare it whole, since
// MB_ICONWARNING (0x30) contains the bits of both MB_ICONERROR and MB_ICONQUESTION.
#define MB_ICONMASK 0x000000F0L
#define MB_ICONQUESTION 0x00000020L
#define MB_DEFBUTTON1 0x00000000L
#define MB_DEFBUTTON2 0x00000100L
#define MB_DEFBUTTON3 0x00000200L
#define MB_DEFMASK 0x00000F00L
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

// text drawing
#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
// Like DT_BOTTOM, it takes effect only together with DT_SINGLELINE.
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_NOCLIP 0x00000100
// Measures instead of drawing: DrawText adjusts the rectangle to the text and leaves the pixels
// alone, so drawing takes a second call without this flag.
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800
#define TRANSPARENT 1
#define OPAQUE 2

// GDI
#define PS_SOLID 0
#define SRCCOPY 0x00CC0020
#define DIB_RGB_COLORS 0
#define BI_RGB 0L
#define BI_RLE8 1L
#define BI_RLE4 2L
#define BI_BITFIELDS 3L
// Cannot be mistaken for a colour, since RGB leaves the top byte 0.
#define CLR_INVALID 0xFFFFFFFF
#define HGDI_ERROR ((HGDIOBJ)(LONG_PTR)-1)

// files
#define GENERIC_READ 0x80000000L
#define GENERIC_WRITE 0x40000000L
#define FILE_SHARE_READ 0x00000001
#define FILE_SHARE_WRITE 0x00000002
#define FILE_SHARE_DELETE 0x00000004
// Fails if the file exists, which lets a program claim a name without overwriting anything;
// CREATE_ALWAYS empties an existing file instead.
#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_FLAG_BACKUP_SEMANTICS 0x02000000
#define FILE_NAME_NORMALIZED 0x0
#define VOLUME_NAME_DOS 0x0
// CreateFileA and CreateFileW report failure with this value and not with null, so a plain null
// test misses it. OpenProcess does return null.
#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)
#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2
// Can also be the low half of a valid position in a very large file; only GetLastError tells the
// two apart. The same holds for INVALID_FILE_SIZE.
#define INVALID_SET_FILE_POINTER ((DWORD)-1)
#define INVALID_FILE_SIZE ((DWORD)0xFFFFFFFF)
#define FILE_TYPE_UNKNOWN 0x0000
#define FILE_TYPE_DISK 0x0001
#define STD_OUTPUT_HANDLE ((DWORD)-11)
#define STD_ERROR_HANDLE ((DWORD)-12)
#define ATTACH_PARENT_PROCESS ((DWORD)-1)
#define MOVEFILE_REPLACE_EXISTING 0x00000001
#define MOVEFILE_WRITE_THROUGH 0x00000008
#define REPLACEFILE_WRITE_THROUGH 0x00000001
#define ERROR_SUCCESS 0L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_PATH_NOT_FOUND 3L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_NOT_ENOUGH_MEMORY 8L
#define ERROR_GEN_FAILURE 31L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_FILE_EXISTS 80L
#define ERROR_DISK_FULL 112L
#define ERROR_ALREADY_EXISTS 183L
#define ERROR_MORE_DATA 234L
// After this error the replaced file may be gone while the replacement still has its own name. The
// replacement can then be the only copy and must not be cleaned up as a leftover.
#define ERROR_UNABLE_TO_MOVE_REPLACEMENT 1176L

#define CP_ACP 0
#define WC_NO_BEST_FIT_CHARS 0x00000400

// joystick
#define JOYSTICKID1 0
#define JOYERR_NOERROR 0
#define MMSYSERR_NOERROR 0
#define MMSYSERR_NODRIVER 6
#define MMSYSERR_INVALPARAM 11
#define JOYERR_PARMS 165
#define JOYERR_UNPLUGGED 167
#define JOY_BUTTON1 0x0001
#define JOY_BUTTON2 0x0002

// ---- user32 ---------------------------------------------------------------------------
ATOM RegisterClassExA(const WNDCLASSEXA* wc);
BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance);
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width, int height,
                     HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
BOOL ShowWindow(HWND window, int command);
BOOL UpdateWindow(HWND window);
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL GetClientRect(HWND window, LPRECT rect);
BOOL GetWindowRect(HWND window, LPRECT rect);
BOOL ScreenToClient(HWND window, LPPOINT point);
BOOL ClientToScreen(HWND window, LPPOINT point);
BOOL SetWindowTextA(HWND window, LPCSTR text);
int GetWindowTextA(HWND window, LPSTR text, int size);
BOOL SystemParametersInfoA(UINT action, UINT parameter, LPVOID value, UINT flags);
HWND FindWindowA(LPCSTR className, LPCSTR title);
HWND GetActiveWindow();
BOOL IsIconic(HWND window);
int GetSystemMetrics(int index);
HICON LoadIconA(HINSTANCE instance, LPCSTR name);
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);

BOOL PeekMessageA(LPMSG msg, HWND window, UINT first, UINT last, UINT remove);
// Returns 0 for WM_QUIT, which ends the usual loop. PeekMessageA reports WM_QUIT like any other
// message, so a loop built on it must look at the message number.
BOOL GetMessageA(LPMSG msg, HWND window, UINT first, UINT last);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageA(const MSG* msg);
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// Waiting input is answered with WAIT_OBJECT_0 + count, the number after those of the handles;
// with no handles that is simply WAIT_OBJECT_0.
DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds, DWORD wakeMask);

HDC BeginPaint(HWND window, LPPAINTSTRUCT paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int DrawTextA(HDC dc, LPCSTR text, int length, LPRECT rect, UINT format);
int DrawTextW(HDC dc, LPCWSTR text, int length, LPRECT rect, UINT format);
// The top bit of the SHORT says that the key is down now, so test for a negative result.
// GetKeyState goes by the messages taken from the queue so far.
SHORT GetAsyncKeyState(int virtualKey);
SHORT GetKeyState(int virtualKey);
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
int wsprintfA(LPSTR buffer, LPCSTR format, ...);

// ---- gdi32 ----------------------------------------------------------------------------
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset);
// Returns the object that was selected before. Keep it and select it again before deleting a
// bitmap, brush or pen, since an object still selected into a DC must not be deleted.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
int GetObjectA(HGDIOBJ object, int size, LPVOID out);
HBRUSH CreateSolidBrush(COLORREF colour);
HPEN CreatePen(int style, int width, COLORREF colour);
BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous);
// The end point itself is not drawn: a line from (0, 0) to (10, 0) colours x 0 to 9. It becomes
// the new current position, so joined lines leave no gap.
BOOL LineTo(HDC dc, int x, int y);
// The points of all lines follow one another in one array and counts splits them: counts {2, 3}
// uses five points for two separate lines. No line is closed by itself.
BOOL PolyPolyline(HDC dc, const POINT* points, const DWORD* counts, DWORD polylines);
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop);
int SetBkMode(HDC dc, int mode);
COLORREF SetTextColor(HDC dc, COLORREF colour);
COLORREF GetPixel(HDC dc, int x, int y);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour);
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, BITMAPINFO* info, UINT usage);

// ---- msimg32 --------------------------------------------------------------------------
BOOL TransparentBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, int sw, int sh,
                    UINT transparentColour);

// ---- winmm ----------------------------------------------------------------------------
UINT joyGetNumDevs();
// This tells whether a stick is really there; joyGetNumDevs gives the number the driver supports,
// even with nothing plugged in.
MMRESULT joyGetPos(UINT id, LPJOYINFO info);
MMRESULT joyGetDevCapsA(UINT_PTR id, LPJOYCAPSA caps, UINT size);
MMRESULT joySetCapture(HWND window, UINT id, UINT period, BOOL changed);
MMRESULT joyReleaseCapture(UINT id);

// ---- kernel32 -------------------------------------------------------------------------
HANDLE CreateFileA(LPCSTR name, DWORD access, DWORD share, LPVOID security, DWORD disposition, DWORD flags,
                   HANDLE templateFile);
HANDLE CreateFileW(LPCWSTR name, DWORD access, DWORD share, LPVOID security, DWORD disposition, DWORD flags,
                   HANDLE templateFile);
BOOL FlushFileBuffers(HANDLE file);
BOOL DeleteFileW(LPCWSTR name);
BOOL MoveFileExW(LPCWSTR existing, LPCWSTR replacement, DWORD flags);
// The file to be replaced comes first and the new content second, the reverse of MoveFileExW,
// which takes the source first.
BOOL ReplaceFileW(LPCWSTR replaced, LPCWSTR replacement, LPCWSTR backup, DWORD flags, LPVOID exclude, LPVOID reserved);
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD read, LPVOID overlapped);
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, LPDWORD written, LPVOID overlapped);
DWORD SetFilePointer(HANDLE file, LONG distance, PLONG distanceHigh, DWORD method);
BOOL SetEndOfFile(HANDLE file);
DWORD GetFileSize(HANDLE file, LPDWORD high);
BOOL GetFileInformationByHandle(HANDLE file, LPBY_HANDLE_FILE_INFORMATION info);
BOOL GetFileAttributesExW(LPCWSTR name, GET_FILEEX_INFO_LEVELS level, LPVOID info);
DWORD GetFinalPathNameByHandleW(HANDLE file, LPWSTR path, DWORD chars, DWORD flags);
DWORD GetFileType(HANDLE file);
BOOL CloseHandle(HANDLE object);
HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL data);
BOOL FreeResource(HGLOBAL data);
DWORD SizeofResource(HMODULE module, HRSRC resource);
HMODULE GetModuleHandleA(LPCSTR name);
// Wraps to 0 after 2^32 milliseconds, about 49.7 days. Subtract as DWORD and compare the
// difference: from 0xFFFFFFF0 to 0x10 gives 0x20, 32 ms, where comparing the two times directly
// would go wrong.
DWORD GetTickCount();
void Sleep(DWORD milliseconds);
DWORD GetLastError();
void SetLastError(DWORD error);
int lstrlenA(LPCSTR text);
LPSTR lstrcpyA(LPSTR dest, LPCSTR source);
// max includes the closing zero: with 4, "abcdef" becomes "abc".
LPSTR lstrcpynA(LPSTR dest, LPCSTR source, int max);
// With length -1 the closing zero is converted and counted, so "ab" gives 3; with length 2 it
// gives 2 and no zero is written. An outChars of 0 only asks for the size needed.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int length, LPWSTR out, int outChars);
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR text, int length, LPSTR out, int outBytes,
                        LPCSTR defaultChar, BOOL* usedDefault);
BOOL SetCurrentDirectoryW(LPCWSTR folder);
LPWSTR GetCommandLineW();
HANDLE GetStdHandle(DWORD which);
BOOL AttachConsole(DWORD process);
DWORD GetModuleFileNameW(HMODULE module, LPWSTR name, DWORD size);

// Child processes and pipes: a program started with a wide command line (argv[0] looked up on
// PATH when no program is named), its standard handles from the caller's, waited for.
typedef struct _SECURITY_ATTRIBUTES {
    DWORD nLength;
    LPVOID lpSecurityDescriptor;
    BOOL bInheritHandle;
} SECURITY_ATTRIBUTES, *LPSECURITY_ATTRIBUTES;
typedef struct _STARTUPINFOW {
    DWORD cb;
    LPWSTR lpReserved;
    LPWSTR lpDesktop;
    LPWSTR lpTitle;
    DWORD dwX, dwY, dwXSize, dwYSize, dwXCountChars, dwYCountChars, dwFillAttribute;
    DWORD dwFlags;
    WORD wShowWindow;
    WORD cbReserved2;
    BYTE* lpReserved2;
    // The three handles count only when dwFlags has STARTF_USESTDHANDLES, and the child can use
    // them only if they are inheritable and CreateProcessW is told to inherit handles.
    HANDLE hStdInput;
    HANDLE hStdOutput;
    HANDLE hStdError;
} STARTUPINFOW, *LPSTARTUPINFOW;
typedef struct _PROCESS_INFORMATION {
    // The caller owns both the process and the thread handle and has to close each; closing them
    // does not end the child.
    HANDLE hProcess;
    HANDLE hThread;
    DWORD dwProcessId;
    DWORD dwThreadId;
} PROCESS_INFORMATION, *LPPROCESS_INFORMATION;
#define STARTF_USESTDHANDLES 0x00000100
#define HANDLE_FLAG_INHERIT 0x00000001
#define CREATE_NO_WINDOW 0x08000000
#define STD_INPUT_HANDLE ((DWORD)-10)
// The parent must close its own copy of the write end once the child is started, or its reads
// never reach the end of the data. Read before waiting for the child, which would block on a full
// pipe.
BOOL CreatePipe(HANDLE* readEnd, HANDLE* writeEnd, LPSECURITY_ATTRIBUTES attributes, DWORD size);
BOOL SetHandleInformation(HANDLE object, DWORD mask, DWORD flags);
BOOL CreateProcessW(LPCWSTR application, LPWSTR commandLine, LPSECURITY_ATTRIBUTES processAttributes,
                    LPSECURITY_ATTRIBUTES threadAttributes, BOOL inheritHandles, DWORD flags, LPVOID environment,
                    LPCWSTR folder, LPSTARTUPINFOW startup, LPPROCESS_INFORMATION information);
DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds);
BOOL GetExitCodeProcess(HANDLE process, LPDWORD code);
// Frees what CommandLineToArgvW returns: one block with the array and all its strings, so it is
// freed once and not string by string.
HLOCAL LocalFree(HLOCAL memory);

// processes and the machine (kernel_process.cpp)
#define PROCESS_QUERY_LIMITED_INFORMATION 0x1000
// A process that ended with exit code 259 looks as if it were still running.
#define STILL_ACTIVE 259
#define MAX_COMPUTERNAME_LENGTH 15
#define ERROR_BUFFER_OVERFLOW 111L
DWORD GetCurrentProcessId();
// Ids are used again after a process ends. Comparing the start time from GetProcessTimes as well
// shows whether it is still the same process.
HANDLE OpenProcess(DWORD access, BOOL inherit, DWORD processId);
BOOL GetProcessTimes(HANDLE process, LPFILETIME creation, LPFILETIME exit, LPFILETIME kernel, LPFILETIME user);
BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode);
BOOL GetComputerNameW(LPWSTR name, LPDWORD size);

// ---- advapi32 -------------------------------------------------------------------------
#define HKEY_CURRENT_USER ((HKEY)(ULONG_PTR)0x80000001)
#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_READ 0x20019
#define KEY_WRITE 0x20006
#define REG_OPTION_NON_VOLATILE 0x00000000
#define REG_CREATED_NEW_KEY 0x00000001
#define REG_OPENED_EXISTING_KEY 0x00000002
#define REG_NONE 0
#define REG_SZ 1
#define REG_DWORD 4
// The registry functions return the error code itself, so 0 (ERROR_SUCCESS) means success, the
// opposite of the BOOL functions.
LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options, REGSAM access,
                        LPVOID security, PHKEY result, LPDWORD disposition);
// The size is in bytes and for REG_SZ includes the closing zero: "ab" takes 6.
LSTATUS RegSetValueExW(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
LSTATUS RegQueryValueExW(HKEY key, LPCWSTR name, LPDWORD reserved, LPDWORD type, BYTE* data, LPDWORD size);
LSTATUS RegCloseKey(HKEY key);

// ---- shell32 --------------------------------------------------------------------------
LPWSTR* CommandLineToArgvW(LPCWSTR commandLine, int* count);
void DragAcceptFiles(HWND window, BOOL accept);
// Index 0xFFFFFFFF asks for the number of files; otherwise the result is a length without the
// closing zero, so the buffer needs one more.
UINT DragQueryFileW(HDROP drop, UINT index, LPWSTR name, UINT size);
void DragFinish(HDROP drop);

// ---- clipboard and global memory ------------------------------------------------------
#define CF_TEXT 1
#define CF_UNICODETEXT 13
#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
HGLOBAL GlobalAlloc(UINT flags, size_t bytes);
LPVOID GlobalLock(HGLOBAL memory);
BOOL GlobalUnlock(HGLOBAL memory);
size_t GlobalSize(HGLOBAL memory);
HGLOBAL GlobalFree(HGLOBAL memory);
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
// Call it between OpenClipboard and CloseClipboard, after EmptyClipboard. On success the memory
// belongs to the clipboard and must not be freed; on failure it is still the caller's.
HANDLE SetClipboardData(UINT format, HANDLE memory);
// The memory stays the clipboard's: lock it, copy the text before CloseClipboard, and do not free
// it.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);

// The program's entry point; off Windows the stand-in's main() calls it.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);

#endif
