// audio_out.cpp -- the kit's sound output: silent by default, OpenAL when asked for and a
// device opens
//
// With the null output every voice is silent and always drained, so a player's progress depends
// on the process clock alone. With OpenAL each voice is a source fed with a queue of buffers.
#include <AL/al.h>
#include <AL/alc.h>
#include <cmath>
#include <vector>

#include "hostsim/kit/adxkit.h"
#include "hostsim/kit/internal/audio.h"

namespace {

// Holds the one OpenAL device and context of the process and the voices that play through them. A
// set context is the sign that OpenAL is in use; a voice whose source is 0 is silent, and calls on
// it do nothing to the device. A voice gets its source when it is created, so the output has to be
// opened before the players that are to be heard.
ALCdevice* g_device = nullptr;
ALCcontext* g_context = nullptr;

bool UsingAl() { return g_context != nullptr; }

} // namespace

namespace kit {

struct Voice {
    ALuint source = 0;
    bool paused = false;
};

Voice* VoiceCreate()
{
    Voice* v = new Voice;
    if (UsingAl()) {
        // Clears any older error, so that the check below speaks for alGenSources alone.
        alGetError();
        alGenSources(1, &v->source);
        if (alGetError() != AL_NO_ERROR) {
            v->source = 0;
        } else {
            alSourcei(v->source, AL_SOURCE_RELATIVE, AL_TRUE);
        }
    }
    return v;
}

// Drops the buffers the source has played.
static void Unqueue(Voice* v)
{
    ALint done = 0;
    alGetSourcei(v->source, AL_BUFFERS_PROCESSED, &done);
    while (done-- > 0) {
        ALuint b = 0;
        alSourceUnqueueBuffers(v->source, 1, &b);
        alDeleteBuffers(1, &b);
    }
}

void VoiceStop(Voice* v)
{
    if (v && v->source) {
        // Stopping marks the queued buffers as processed, which lets Unqueue free the whole queue.
        alSourceStop(v->source);
        Unqueue(v);
    }
}

void VoiceDestroy(Voice* v)
{
    if (!v) {
        return;
    }
    if (v->source) {
        VoiceStop(v);
        alDeleteSources(1, &v->source);
    }
    delete v;
}

void VoiceQueue(Voice* v, const int16_t* samples, uint32_t frames, uint32_t channels, uint32_t rate)
{
    if (!v || !v->source || frames == 0) {
        return;
    }
    Unqueue(v);
    ALuint b = 0;
    alGenBuffers(1, &b);
    // OpenAL copies the samples here, so the caller may reuse its buffer at once.
    alBufferData(b, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples, ALsizei(frames * channels * 2),
                 ALsizei(rate));
    alSourceQueueBuffers(v->source, 1, &b);
    ALint state = 0;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    // A source stops by itself when its queue runs dry and has to be started again; a paused voice
    // stays quiet until VoicePause resumes it.
    if (state != AL_PLAYING && !v->paused) {
        alSourcePlay(v->source);
    }
}

void VoiceSetGain(Voice* v, float gain)
{
    if (v && v->source) {
        alSourcef(v->source, AL_GAIN, gain);
    }
}

void VoiceSetPan(Voice* v, float x)
{
    if (v && v->source) {
        // Keeps the source on a circle of radius 1 around the listener, so panning does not change
        // the distance: x = 0.6 gives z = -0.8.
        alSource3f(v->source, AL_POSITION, x, 0.0f, -std::sqrt(1.0f - x * x));
    }
}

void VoicePause(Voice* v, bool on)
{
    if (!v) {
        return;
    }
    v->paused = on;
    if (v->source) {
        if (on) {
            alSourcePause(v->source);
        } else {
            alSourcePlay(v->source);
        }
    }
}

bool VoiceDrained(Voice* v)
{
    if (!v || !v->source) {
        return true;
    }
    ALint state = 0;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    // A paused source still holds sound to be played, so it does not count as drained.
    return state != AL_PLAYING && state != AL_PAUSED;
}

uint32_t OutputLead(uint32_t rate) { return UsingAl() ? rate / 5 : 0; }

} // namespace kit

int ADXKit_OpenOutput(int kind)
{
    if (kind != ADXKIT_OUT_AUTO || UsingAl()) {
        return 1;
    }
    g_device = alcOpenDevice(nullptr);
    if (!g_device) {
        return 1; // no device: the null output plays
    }
    g_context = alcCreateContext(g_device, nullptr);
    // If either call fails, both globals go back to null, and the null output stays in use.
    if (!g_context || !alcMakeContextCurrent(g_context)) {
        if (g_context) {
            alcDestroyContext(g_context);
        }
        g_context = nullptr;
        alcCloseDevice(g_device);
        g_device = nullptr;
    }
    return 1;
}

void ADXKit_CloseOutput()
{
    if (!UsingAl()) {
        return;
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(g_context);
    alcCloseDevice(g_device);
    g_context = nullptr;
    g_device = nullptr;
}

int ADXKit_GetOutputKind() { return UsingAl() ? ADXKIT_OUT_AUTO : ADXKIT_OUT_NULL; }
