// crossbench's messages: a message line formed whole, quoting, and the system's reasons.
#include "crossbench.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace crossbench {

// ---- Messages ------------------------------------------------------------------------------

void begin_message(message& m, output& err) {
    m.err = &err;
    m.spilled = false;
    m.used = 0;
    output* out = err.ordered ? err.peer : nullptr;
    bool open = false; // the screen's line, once the output due is on it
    if (out != nullptr && err.merges && out->used != 0 && out->error == 0) {
        // One write for the output due and the message, which go to one place.
        add(m, std::string_view(out->block, out->used));
        out->line_open = out->block[out->used - 1] != '\n';
        out->used = 0;
        open = err.screen != nullptr && out->line_open;
    } else {
        if (out != nullptr) {
            hand_on(*out);
        }
        open = err.screen != nullptr && *err.screen;
    }
    // What err has gathered ends in a line feed; else the screen's line is as last written.
    if (open && err.used == 0) {
        add(m, "\n");
    }
    add(m, "crossbench: ");
}

void add(message& m, std::string_view text) {
    while (!text.empty()) {
        if (m.used == sizeof m.text) {
            // Longer than a message may be: on in pieces.
            if (!m.spilled && m.err->used != 0) {
                hand_on(*m.err);
            }
            put(*m.err, std::string_view(m.text, m.used));
            m.spilled = true;
            m.used = 0;
        }
        const std::size_t n = std::min(text.size(), sizeof m.text - m.used);
        std::memcpy(m.text + m.used, text.data(), n);
        m.used += n;
        text.remove_prefix(n);
    }
}

void add_quoted(message& m, std::string_view text) {
    bool open = true;
    add(m, "'");
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c > 0x7e) {
            add(m, open ? "'$'" : "$'");
            for (; i < text.size(); ++i) {
                const auto b = static_cast<unsigned char>(text[i]);
                if (b >= 0x20 && b <= 0x7e) {
                    break;
                }
                const char octal[4] = {'\\', static_cast<char>('0' + (b >> 6)),
                                       static_cast<char>('0' + ((b >> 3) & 7)),
                                       static_cast<char>('0' + (b & 7))};
                add(m, std::string_view(octal, 4));
            }
            add(m, "'");
            open = false;
            continue;
        }
        if (!open) {
            add(m, "'");
            open = true;
        }
        // The printable run up to the next quote or other byte, at once.
        std::size_t k = i;
        while (k < text.size() && text[k] != '\'' && text[k] >= 0x20 && text[k] <= 0x7e) {
            ++k;
        }
        add(m, text.substr(i, k - i));
        if (k < text.size() && text[k] == '\'') {
            // '\'' with its second quote opened only when text follows.
            add(m, "'\\'");
            open = false;
            ++k;
        }
        i = k;
    }
    if (open) {
        add(m, "'");
    }
}

void add_name(message& m, std::string_view name) {
    constexpr std::string_view safe = "_-./,:+=@%^";
    const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [&](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || is_digit(c) ||
               safe.find(c) != std::string_view::npos;
    });
    if (plain) {
        add(m, name);
    } else {
        add_quoted(m, name);
    }
}

void add_decimal(message& m, std::uint64_t v) {
    char digits[20];
    const auto r = std::to_chars(digits, digits + sizeof digits, v);
    add(m, std::string_view(digits, static_cast<std::size_t>(r.ptr - digits)));
}

void send(message& m) {
    add(m, "\n");
    output& err = *m.err;
    if (!m.spilled && err.used + m.used > sizeof err.block) {
        hand_on(err);
    }
    put(err, std::string_view(m.text, m.used));
    m.used = 0;
}

const char* reason(int error) {
    return std::strerror(error != 0 ? error : EIO);
}

} // namespace crossbench
