// Particle systems made from particle property files, the files read once
// and their dictionaries cached by name.
#pragma once

#include <string>
#include <unordered_map>

#include "core/Singleton.h"
#include "platform/ParticleSystem.h"
#include "platform/Value.h"

namespace plat {
class SpriteFrame;
}

namespace zarn {

class ParticleEmitter : public plat::ParticleSystemQuad {
public:
  // Null for a null frame or a dictionary the particle system refuses;
  // otherwise autoreleased, showing the frame's part of its texture.
  static ParticleEmitter* Create(const plat::ValueMap& dictionary, plat::SpriteFrame* frame);
  ~ParticleEmitter() override;

private:
  bool initWithFrame(const plat::ValueMap& dictionary, plat::SpriteFrame* frame);
};

class ParticleManager : public Singleton<ParticleManager> {
public:
  ParticleManager() = default;
  ~ParticleManager() override = default;

  // The file of the particle folder as an emitter whose picture is the frame
  // its "textureFileName" names; null when that frame is not in the
  // sprite-frame cache or the file holds no usable system.
  ParticleEmitter* getParticleEmitter(const std::string& name);

  bool isCached(const std::string& name) const { return m_dictionaries.count(name) != 0; }

private:
  std::unordered_map<std::string, plat::ValueMap> m_dictionaries;
};

}  // namespace zarn
