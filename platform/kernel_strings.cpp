// String services of the stand-in: lstrlenA, lstrcpyA, lstrcpynA, wsprintfA, MultiByteToWideChar
// and WideCharToMultiByte for code page 1250 (the table is built once with iconv), GetLastError
// and SetLastError, and the conversions between UTF-8 and UTF-16 the rest of the stand-in uses.
#include "standin_internal.h"

#include <bit>
#include <cerrno>
#include <string>

#include <cstdarg>
#include <cstring>
#include <iconv.h>

namespace {

constexpr DWORD ErrorInvalidParameter = 87;
constexpr DWORD ErrorInsufficientBuffer = 122;
constexpr int WsprintfLimit = 1024;  // characters, terminating zero included

thread_local DWORD lastError = 0;

// UTF-16 of every Windows-1250 byte. Bytes the code page leaves undefined keep their value,
// as Windows maps them.
struct Cp1250Table {
    WCHAR units[256];
    Cp1250Table() {
        for (int b = 0; b < 256; ++b) units[b] = WCHAR(b);
        iconv_t cd = iconv_open("UTF-16LE", "CP1250");
        if (cd == iconv_t(-1)) return;
        for (int b = 0x80; b < 256; ++b) {
            char in[1] = {char(b)};
            unsigned char out[4] = {};
            char* inPtr = in;
            char* outPtr = reinterpret_cast<char*>(out);
            size_t inLeft = 1, outLeft = sizeof out;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1) && outLeft == 2)
                units[b] = WCHAR(out[0] | out[1] << 8);
        }
        iconv_close(cd);
    }
};

const Cp1250Table& cp1250() {
    static const Cp1250Table table;
    return table;
}

// The Windows-1250 byte of a UTF-16 unit, or -1 when the code page has no such character.
int cp1250ByteOf(WCHAR unit) {
    if (unit < 0x80) return int(unit);
    const Cp1250Table& table = cp1250();
    for (int b = 0x80; b < 256; ++b)
        if (table.units[b] == unit) return b;
    return -1;
}

// Output of wsprintfA, cut at the limit.
struct Writer {
    char* out;
    int length = 0;
    void put(char c) {
        if (length < WsprintfLimit - 1) out[length++] = c;
    }
    void pad(int count, char c) {
        for (int i = 0; i < count; ++i) put(c);
    }
};

struct Conversion {
    bool left = false, zero = false, alternate = false;
    int width = 0;
    int precision = -1;
};

void putField(Writer& w, const Conversion& conversion, const char* prefix, const char* digits, int digitCount) {
    int prefixLength = int(std::strlen(prefix));
    int zeros = conversion.precision > digitCount ? conversion.precision - digitCount : 0;
    int body = prefixLength + zeros + digitCount;
    int padding = conversion.width > body ? conversion.width - body : 0;
    if (conversion.zero && !conversion.left && conversion.precision < 0) {
        zeros += padding;
        padding = 0;
    }
    if (!conversion.left) w.pad(padding, ' ');
    for (int i = 0; i < prefixLength; ++i) w.put(prefix[i]);
    w.pad(zeros, '0');
    for (int i = 0; i < digitCount; ++i) w.put(digits[i]);
    if (conversion.left) w.pad(padding, ' ');
}

void putNumber(Writer& w, const Conversion& conversion, unsigned long long value, bool negative, unsigned base,
               bool upper, bool hexPrefix) {
    char digits[32];
    int count = 0;
    const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    do {
        digits[count++] = set[value % base];
        value /= base;
    } while (value);
    if (conversion.precision == 0 && count == 1 && digits[0] == '0') count = 0;
    char reversed[32];
    for (int i = 0; i < count; ++i) reversed[i] = digits[count - 1 - i];
    const char* prefix = negative ? "-" : hexPrefix ? (upper ? "0X" : "0x") : "";
    putField(w, conversion, prefix, reversed, count);
}

}  // namespace

namespace standin {
namespace {

// Converts with iconv; a byte or unit it cannot take becomes '?'.
std::string convert(const char* from, const char* bytes, size_t length, size_t unit) {
    std::string out;
    iconv_t cd = iconv_open("UTF-8", from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return out;
    char* in = const_cast<char*>(bytes);
    size_t inLeft = length;
    char buffer[256];
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<size_t>(outPtr - buffer));
        if (result == static_cast<size_t>(-1) && errno != E2BIG) {
            out.push_back('?');
            size_t skip = inLeft < unit ? inLeft : unit;
            in += skip;
            inLeft -= skip;
        }
    }
    iconv_close(cd);
    return out;
}

}  // namespace

// Encoded here rather than through iconv, whose set-up per call cost more than a file's status
// call for every file name; a unit of half a pair with no other half becomes '?', as iconv gave.
std::string utf8FromUtf16(const WCHAR* text) {
    if (text == nullptr) return {};
    std::string out;
    for (size_t i = 0; text[i] != 0; ++i) {
        uint32_t code = static_cast<uint16_t>(text[i]);
        if (code >= 0xD800 && code < 0xE000) {
            const uint32_t next = static_cast<uint16_t>(text[i + 1]);
            if (code >= 0xDC00 || next < 0xDC00 || next >= 0xE000) {
                out.push_back('?');
                continue;
            }
            code = 0x10000 + ((code - 0xD800) << 10) + (next - 0xDC00);
            ++i;
        }
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | code >> 6));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | code >> 12));
            out.push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | code >> 18));
            out.push_back(static_cast<char>(0x80 | (code >> 12 & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return out;
}

std::u16string utf16FromUtf8(const std::string& text) {
    std::u16string out;
    constexpr char16_t Replacement = 0xFFFD;
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + size_t(extra) >= text.size()) {
            out.push_back(Replacement);
            ++i;
            continue;
        }
        uint32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + size_t(k)]);
            valid = valid && (next & 0xC0) == 0x80;
            code = code << 6 | (next & 0x3F);
        }
        const uint32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        if (!valid || code < smallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) {
            out.push_back(Replacement);
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            code -= 0x10000;
            out.push_back(char16_t(0xD800 + (code >> 10)));
            out.push_back(char16_t(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(char16_t(code));
        }
        i += size_t(extra) + 1;
    }
    return out;
}

std::string utf8FromCp1250(const char* text) {
    if (text == nullptr) return {};
    std::string bytes(text);
    bool ascii = true;
    for (unsigned char c : bytes) ascii = ascii && c < 0x80;
    return ascii ? bytes : convert("CP1250", bytes.data(), bytes.size(), 1);
}

void setLastError(DWORD error) { lastError = error; }

}  // namespace standin

DWORD GetLastError() { return lastError; }

void SetLastError(DWORD error) { lastError = error; }

int lstrlenA(LPCSTR text) { return text ? int(std::strlen(text)) : 0; }

LPSTR lstrcpyA(LPSTR dest, LPCSTR source) {
    if (!dest || !source) return nullptr;
    std::memmove(dest, source, std::strlen(source) + 1);
    return dest;
}

LPSTR lstrcpynA(LPSTR dest, LPCSTR source, int max) {
    if (!dest || !source) return nullptr;
    if (max <= 0) return dest;
    int i = 0;
    for (; i < max - 1 && source[i]; ++i) dest[i] = source[i];
    dest[i] = '\0';
    return dest;
}

int wsprintfA(LPSTR buffer, LPCSTR format, ...) {
    if (!buffer || !format) return 0;
    Writer w{buffer};
    va_list args;
    va_start(args, format);
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            w.put(*p);
            continue;
        }
        ++p;
        Conversion conversion;
        for (;; ++p) {
            if (*p == '-')
                conversion.left = true;
            else if (*p == '0')
                conversion.zero = true;
            else if (*p == '#')
                conversion.alternate = true;
            else
                break;
        }
        while (*p >= '0' && *p <= '9') conversion.width = conversion.width * 10 + (*p++ - '0');
        if (*p == '.') {
            conversion.precision = 0;
            for (++p; *p >= '0' && *p <= '9'; ++p) conversion.precision = conversion.precision * 10 + (*p - '0');
        }
        bool wide64 = false;
        if (*p == 'l' || *p == 'h') {
            ++p;
        } else if (p[0] == 'I' && p[1] == '6' && p[2] == '4') {
            wide64 = true;
            p += 3;
        }
        switch (*p) {
        case 'd':
        case 'i': {
            long long value = wide64 ? va_arg(args, long long) : va_arg(args, int);
            unsigned long long magnitude = value < 0 ? 0ULL - (unsigned long long)value : (unsigned long long)value;
            putNumber(w, conversion, magnitude, value < 0, 10, false, false);
            break;
        }
        case 'u':
        case 'x':
        case 'X': {
            unsigned long long value = wide64 ? va_arg(args, unsigned long long) : va_arg(args, unsigned);
            unsigned base = *p == 'u' ? 10 : 16;
            putNumber(w, conversion, value, false, base, *p == 'X', conversion.alternate && base == 16 && value != 0);
            break;
        }
        case 'c': {
            char c = char(va_arg(args, int));
            putField(w, conversion, "", &c, 1);
            break;
        }
        case 's': {
            const char* text = va_arg(args, const char*);
            if (!text) text = "(null)";
            int length = int(std::strlen(text));
            if (conversion.precision >= 0 && conversion.precision < length) length = conversion.precision;
            Conversion field = conversion;
            field.precision = -1;
            field.zero = false;
            putField(w, field, "", text, length);
            break;
        }
        case 'p': {
            Conversion field = conversion;
            field.precision = int(2 * sizeof(void*));
            putNumber(w, field, reinterpret_cast<uintptr_t>(va_arg(args, void*)), false, 16, true, false);
            break;
        }
        case '\0':
            --p;
            break;
        default:
            w.put(*p);  // "%%" and unknown conversions give the character itself
        }
    }
    va_end(args);
    buffer[w.length] = '\0';
    return w.length;
}

int MultiByteToWideChar(UINT codePage, DWORD, LPCSTR text, int length, LPWSTR out, int outChars) {
    if ((codePage != 1250 && codePage != CP_ACP) || !text || length == 0 || outChars < 0 || (outChars > 0 && !out)) {
        lastError = ErrorInvalidParameter;
        return 0;
    }
    size_t count = length < 0 ? std::strlen(text) + 1 : size_t(length);
    if (count > 0x7FFFFFFF) {
        lastError = ErrorInvalidParameter;
        return 0;
    }
    if (outChars == 0) return int(count);
    if (count > size_t(outChars)) {
        lastError = ErrorInsufficientBuffer;
        return 0;
    }
    const Cp1250Table& table = cp1250();
    for (size_t i = 0; i < count; ++i) out[i] = table.units[static_cast<unsigned char>(text[i])];
    return int(count);
}

int WideCharToMultiByte(UINT codePage, DWORD, LPCWSTR text, int length, LPSTR out, int outBytes, LPCSTR defaultChar,
                        BOOL* usedDefault) {
    if ((codePage != 1250 && codePage != CP_ACP) || !text || length == 0 || outBytes < 0 || (outBytes > 0 && !out)) {
        lastError = ErrorInvalidParameter;
        return 0;
    }
    size_t count = 0;
    if (length < 0) {
        while (text[count] != 0) ++count;
        ++count;
    } else {
        count = size_t(length);
    }
    const char fallback = defaultChar != nullptr ? defaultChar[0] : '?';
    BOOL defaulted = FALSE;
    std::string bytes;
    for (size_t i = 0; i < count; ++i) {
        // Unit by unit: each half of a surrogate pair becomes a default character of its own.
        const int byte = cp1250ByteOf(text[i]);
        if (byte < 0) defaulted = TRUE;
        bytes.push_back(byte < 0 ? fallback : char(byte));
    }
    if (bytes.size() > 0x7FFFFFFF) {
        lastError = ErrorInvalidParameter;
        return 0;
    }
    if (outBytes > 0) {
        if (bytes.size() > size_t(outBytes)) {
            lastError = ErrorInsufficientBuffer;
            return 0;
        }
        std::memcpy(out, bytes.data(), bytes.size());
    }
    if (usedDefault != nullptr) *usedDefault = defaulted;
    return int(bytes.size());
}
