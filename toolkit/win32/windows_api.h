// The platform headers as toolkit code includes them: the character-width
// macros that would rename toolkit members (CreateWindow, SendMessage,
// TextOut, ...) are taken away; the code calls the W functions by name.
#pragma once
#include <windows.h>
#include <commdlg.h>
#include <ole2.h>
#include <uxtheme.h>

#undef ChooseColor
#undef ChooseFont
#undef CreateWindow
#undef DrawText
#undef ExtTextOut
#undef FindText
#undef GetObject
#undef MessageBox
#undef PeekMessage
#undef PostMessage
#undef ReplaceText
#undef SendMessage
#undef SetWindowText
#undef TextOut
