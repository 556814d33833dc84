#pragma once
// Writes sounds made in code: 16-bit PCM WAV, and Ogg Vorbis through
// libvorbisenc. Samples are float, interleaved by channel, clipped to -1..1.
// The Ogg stream serial comes from the caller, so the same input gives the
// same bytes on every run (the committed sounds can be checked against a
// fresh run of the generator).

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate, int channels);
// quality -0.1 .. 1 (libvorbis' VBR scale); empty on failure.
std::vector<uint8_t> EncodeOgg(const std::vector<float>& samples, int sampleRate, int channels, float quality, int serial);
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace soundgen
