// The typed prompt objects: a command builds one with its message, keywords, input kind and
// default, calls Go and branches on 0 cancelled, 1 empty input, 2 keyword, 3 value.
#pragma once

#include "rxEntityPrompt.h"
#include "rxKeywordPrompts.h"
#include "rxNumberPrompts.h"
#include "rxPointPrompts.h"
#include "rxPromptBase.h"
#include "rxStringPrompts.h"
