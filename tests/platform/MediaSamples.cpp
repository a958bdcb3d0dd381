/*
 * Builds small media files in memory and writes them out, so that player tests need no stored
 * samples. The WAV and MIDI writers put their headers together field by field, through
 * AppendLittle for RIFF, which is little-endian, and AppendBig for MIDI, which is big-endian. All
 * three public writers end in WriteBytes, which replaces an existing file and throws when it
 * cannot be opened or takes fewer bytes than given.
 */
#include "MediaSamples.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <stdexcept>

namespace listora::test {

namespace {

constexpr int kSampleRate = 22050;

// Callers name T explicitly, since it sets how many bytes the field takes in the file.
template <typename T> void AppendLittle(QByteArray& bytes, T value) {
    char raw[sizeof(T)];
    qToLittleEndian(value, raw);
    bytes.append(raw, sizeof(T));
}

template <typename T> void AppendBig(QByteArray& bytes, T value) {
    char raw[sizeof(T)];
    qToBigEndian(value, raw);
    bytes.append(raw, sizeof(T));
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}

} // namespace

void WriteWav(const QString& path, int milliseconds) {
    // For 300 ms this is 22050 * 300 / 1000 = 6615 samples, or 13230 bytes of data. The product is
    // computed as int, which holds for lengths up to 97391 ms.
    const auto samples = static_cast<std::uint32_t>(kSampleRate * milliseconds / 1000);
    const std::uint32_t dataSize = samples * 2;
    QByteArray bytes;
    bytes.append("RIFF");
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk and
    // 8 of the data chunk's header, then the samples.
    AppendLittle<std::uint32_t>(bytes, 36 + dataSize);
    bytes.append("WAVEfmt ");
    AppendLittle<std::uint32_t>(bytes, 16);
    AppendLittle<std::uint16_t>(bytes, 1); // PCM
    AppendLittle<std::uint16_t>(bytes, 1); // mono
    AppendLittle<std::uint32_t>(bytes, kSampleRate);
    // Bytes per second, then bytes per sample frame, then bits per sample; the three must agree
    // with each other and with the rate above.
    AppendLittle<std::uint32_t>(bytes, kSampleRate * 2);
    AppendLittle<std::uint16_t>(bytes, 2);
    AppendLittle<std::uint16_t>(bytes, 16);
    bytes.append("data");
    AppendLittle<std::uint32_t>(bytes, dataSize);
    for (std::uint32_t i = 0; i < samples; ++i) {
        const double phase = 2 * std::numbers::pi * 440 * i / kSampleRate;
        AppendLittle<std::int16_t>(bytes, static_cast<std::int16_t>(3000 * std::sin(phase)));
    }
    WriteBytes(path, bytes);
}

void WriteMidi(const QString& path) {
    // Program 0, middle C on for 96 ticks (a quarter note at 120 beats a minute), end of track.
    const QByteArray track = QByteArray::fromHex("00c000"
                                                 "00903c64"
                                                 "60803c40"
                                                 "00ff2f00");
    QByteArray bytes("MThd");
    AppendBig<std::uint32_t>(bytes, 6);
    AppendBig<std::uint16_t>(bytes, 0);  // format 0: a single track
    AppendBig<std::uint16_t>(bytes, 1);  // track count
    AppendBig<std::uint16_t>(bytes, 96); // ticks per quarter note
    bytes.append("MTrk");
    // Taken from the track itself, here 15 bytes, so the length stays right when events are added.
    AppendBig<std::uint32_t>(bytes, static_cast<std::uint32_t>(track.size()));
    bytes.append(track);
    WriteBytes(path, bytes);
}

void WriteText(const QString& path, const QByteArray& text) {
    WriteBytes(path, text);
}

} // namespace listora::test
