// Music and sounds.
#pragma once

#include "core/Singleton.h"

namespace zarn {

class AudioManager : public Singleton<AudioManager> {
public:
  AudioManager() = default;
  ~AudioManager() override = default;
  void openAudio() { m_open = true; }
  void closeAudio() { m_open = false; }
  bool isOpen() const { return m_open; }
  // Seconds of frames seen; the battle-sound throttle reads it.
  float clock = 0;

private:
  bool m_open = false;
};

}  // namespace zarn
