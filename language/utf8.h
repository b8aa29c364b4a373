#pragma once
// The language code uses the engine's UTF-8 helpers under its own namespace.
#include "engine/core/utf8.h"

namespace letterloft {
using engine::AppendUtf8;
using engine::DecodeUtf8;
using engine::DecodeUtf8Char;
using engine::EncodeUtf8;
using engine::Utf8Char;
using engine::Utf8Error;
}  // namespace letterloft
