// The editor's plain-text engine under the name the tests and demos use.
#pragma once
#include "editor/control/plain_search.h"

using PlainSearchEngine = editor::TCodeEditPlainSearch;
