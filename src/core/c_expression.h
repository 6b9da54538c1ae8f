#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "c_tokens.h"

namespace segcode {

/// The value of a name in a constant expression; throws when the name has none.
using CNameValue = std::function<std::int64_t(const CToken& name)>;

/// Evaluates the C integer constant expression that starts at tokens[at] and leaves `at` after it, at the first
/// token that cannot continue it (a ',' or '}', say). Takes integer constants with C's suffixes, names, the unary
/// + - ~ !, casts to integer types (which cut the value to the type's width), * / %, + -, << >>, the comparisons,
/// & ^ |, && ||, ?: and parentheses, with C's precedence, computed in 64 bits. Throws CTokenError, naming the line,
/// for a token that cannot stand there, a constant that is not an integer, division by zero, an overflow, and the
/// operations whose result depends on the target's integer sizes (a right shift, division or comparison of a
/// negative value).
std::int64_t EvaluateCExpression(std::span<const CToken> tokens, std::size_t& at, const CNameValue& name);

/// A token as a message quotes it: between apostrophes, whole, in Windows-1251 (a UTF-8 token is converted), with
/// NUL and the other control characters escaped.
std::string QuotedToken(std::string_view text);

/// The value of an integer constant token ("0x3F", "077", "0b101", "63u"); nullopt when it is none.
/// `tooLarge` is set for a valid constant above the 64-bit range.
std::optional<std::uint64_t> ReadIntegerConstant(std::string_view token, bool& tooLarge);

}  // namespace segcode
