// The process's command line in the stand-in: GetCommandLineW answers the arguments main()
// received as one Windows command line, CommandLineToArgvW splits a command line by the Windows
// rules (spaces and tabs separate, double quotes group, backslashes escape only before a double
// quote) into one block that LocalFree releases.
#include "platform/standin_test.h"
#include "standin_internal.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr DWORD ErrorInvalidParameter = 87;
constexpr DWORD ErrorNotEnoughMemory = 8;

std::u16string& commandLine() {
    static std::u16string line;
    return line;
}

bool isBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// One argument written so that CommandLineToArgvW gives it back unchanged.
std::string quoted(const std::string& argument) {
    if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) {
        return argument;
    }
    std::string out = "\"";
    for (size_t i = 0;; ++i) {
        size_t backslashes = 0;
        while (i < argument.size() && argument[i] == '\\') {
            ++i;
            ++backslashes;
        }
        if (i == argument.size()) {
            out.append(backslashes * 2, '\\');
            break;
        }
        if (argument[i] == '"') {
            out.append(backslashes * 2 + 1, '\\');
        } else {
            out.append(backslashes, '\\');
        }
        out.push_back(argument[i]);
    }
    out.push_back('"');
    return out;
}

// The program's name: up to the next blank, or between double quotes; backslashes are plain.
const char16_t* programName(const char16_t* at, std::u16string& name) {
    if (*at == u'"') {
        ++at;
        while (*at != 0 && *at != u'"') {
            name.push_back(*at++);
        }
        return *at == u'"' ? at + 1 : at;
    }
    while (*at != 0 && !isBlank(*at)) {
        name.push_back(*at++);
    }
    return at;
}

// One argument after the program's name; `at` is on its first character.
const char16_t* nextArgument(const char16_t* at, std::u16string& argument) {
    bool quoted = false;
    while (*at != 0) {
        size_t backslashes = 0;
        while (*at == u'\\') {
            ++backslashes;
            ++at;
        }
        if (*at == u'"') {
            // 2n backslashes and a quote: n backslashes, and the quote opens or closes a group;
            // 2n + 1 backslashes and a quote: n backslashes and a literal quote.
            argument.append(backslashes / 2, u'\\');
            if (backslashes % 2 == 1) {
                argument.push_back(u'"');
            } else if (quoted && at[1] == u'"') {
                argument.push_back(u'"');  // two quotes inside a group are one literal quote
                ++at;
            } else {
                quoted = !quoted;
            }
            ++at;
            continue;
        }
        argument.append(backslashes, u'\\');
        if (*at == 0 || (isBlank(*at) && !quoted)) {
            break;
        }
        argument.push_back(*at++);
    }
    return at;
}

}  // namespace

namespace standin {

void setCommandLine(int count, const char* const* arguments) {
    std::string line;
    for (int i = 0; i < count; ++i) {
        const std::string argument = arguments[i] != nullptr ? arguments[i] : "";
        if (i > 0) {
            line += ' ';
        }
        if (i == 0) {
            const bool blank = argument.find_first_of(" \t") != std::string::npos;
            line += blank ? "\"" + argument + "\"" : argument;
        } else {
            line += quoted(argument);
        }
    }
    commandLine() = utf16FromUtf8(line);
}

namespace test {

void setCommandLine(const std::vector<std::string>& arguments) {
    std::vector<const char*> pointers;
    for (const std::string& argument : arguments) {
        pointers.push_back(argument.c_str());
    }
    standin::setCommandLine(int(pointers.size()), pointers.data());
}

}  // namespace test
}  // namespace standin

LPWSTR GetCommandLineW() { return commandLine().data(); }

LPWSTR* CommandLineToArgvW(LPCWSTR line, int* count) {
    if (count == nullptr) {
        standin::setLastError(ErrorInvalidParameter);
        return nullptr;
    }
    std::vector<std::u16string> arguments;
    const char16_t* at = line;
    if (at == nullptr || *at == 0) {
        // An empty command line stands for the program itself.
        std::u16string program;
        programName(GetCommandLineW(), program);
        arguments.push_back(program);
    } else {
        arguments.emplace_back();
        at = programName(at, arguments.back());
        for (;;) {
            while (isBlank(*at)) {
                ++at;
            }
            if (*at == 0) {
                break;
            }
            arguments.emplace_back();
            at = nextArgument(at, arguments.back());
        }
    }

    // One block: the pointers, a null pointer, then the texts.
    size_t bytes = (arguments.size() + 1) * sizeof(LPWSTR);
    for (const std::u16string& argument : arguments) {
        bytes += (argument.size() + 1) * sizeof(char16_t);
    }
    auto* block = static_cast<unsigned char*>(std::malloc(bytes));
    if (block == nullptr) {
        standin::setLastError(ErrorNotEnoughMemory);
        return nullptr;
    }
    auto* pointers = reinterpret_cast<LPWSTR*>(block);
    auto* text = reinterpret_cast<char16_t*>(block + (arguments.size() + 1) * sizeof(LPWSTR));
    for (size_t i = 0; i < arguments.size(); ++i) {
        pointers[i] = text;
        std::memcpy(text, arguments[i].c_str(), (arguments[i].size() + 1) * sizeof(char16_t));
        text += arguments[i].size() + 1;
    }
    pointers[arguments.size()] = nullptr;
    *count = int(arguments.size());
    return pointers;
}

HLOCAL LocalFree(HLOCAL memory) {
    std::free(memory);
    return nullptr;
}
