// Loading a file into the line buffer, and saving it back: its encoding is
// detected; UTF-8 (and ASCII) is read twice a piece at a time, once to count its breaks and once
// to decode each line straight into its place, so a load writes each
// character once and never holds the file's bytes whole. Other encodings
// are read and decoded whole.
#pragma once
#include "editor/text/text_buffer.h"
#include "editor/text/text_encoding.h"
#include "toolkit/core/stream.h"

namespace editor {

// The stream's rest replaces the lines; encoding and hasBom tell what was
// found (as DetectStreamEncoding). Stream errors pass to the caller with the
// lines unchanged.
void LoadTextFromStream(TCodeEditStringList& lines, toolkit::Stream& stream, TTextEncoding& encoding, bool& hasBom);
void LoadTextFromFile(TCodeEditStringList& lines, const toolkit::String& fileName, TTextEncoding& encoding,
                      bool& hasBom);

// The lines joined as the file had them (FileText), in the encoding
// (WriteTextToStream), so a loaded file saves back as it was. A line
// separator ending a line in 8-bit text whose code page lacks it would
// join the lines: such a save raises ConvertError and writes nothing.
void SaveTextToStream(const TCodeEditStringList& lines, toolkit::Stream& stream, TTextEncoding encoding,
                      bool withBom);
void SaveTextToFile(const TCodeEditStringList& lines, const toolkit::String& fileName, TTextEncoding encoding,
                    bool withBom);

}  // namespace editor
