#pragma once

#include <QString>

namespace listora::test {

// Writes a 16-bit mono PCM WAV file holding a quiet sine tone of the given length.
void WriteWav(const QString& path, int milliseconds);

// Writes a one-track MIDI file that plays one short note.
void WriteMidi(const QString& path);

// Writes a file with the given text.
void WriteText(const QString& path, const QByteArray& text);

} // namespace listora::test
