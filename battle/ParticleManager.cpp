/*
 * Turns a named particle property file into an autoreleased emitter. The dictionary is read on the
 * first request and taken from the map afterwards, the frame it names is fetched from the
 * sprite-frame cache, and both go to ParticleEmitter::Create. Each successful call makes a new
 * emitter; only the dictionary is reused.
 */
#include "battle/ParticleManager.h"

#include "core/ResManager.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/SpriteFrameCache.h"

namespace zarn {

ParticleEmitter* ParticleEmitter::Create(const plat::ValueMap& dictionary, plat::SpriteFrame* frame) {
  if (!frame) return nullptr;
  auto* emitter = new ParticleEmitter();
  if (!emitter->initWithFrame(dictionary, frame)) {
    // Not yet autoreleased at this point, so a refused emitter is deleted directly.
    delete emitter;
    return nullptr;
  }
  emitter->autorelease();
  return emitter;
}

ParticleEmitter::~ParticleEmitter() { plat::log("~ParticleEmitter********************"); }

bool ParticleEmitter::initWithFrame(const plat::ValueMap& dictionary, plat::SpriteFrame* frame) {
  if (!init() || !initWithDictionary(dictionary)) return false;
  setDisplayFrame(frame);
  return true;
}

ParticleEmitter* ParticleManager::getParticleEmitter(const std::string& name) {
  auto it = m_dictionaries.find(name);
  if (it == m_dictionaries.end()) {
    const std::string path = ResManager::ResPath(ResManager::kParticle, name);
    // Whatever the read gives is stored, so a name whose first request yields no emitter is not
    // read from disk again either.
    it = m_dictionaries.emplace(name, plat::FileUtils::getInstance()->getValueMapFromFile(path)).first;
  }
  const plat::ValueMap dictionary = it->second;
  auto texture = dictionary.find("textureFileName");
  const std::string frameName = texture == dictionary.end() ? std::string() : texture->second.asString();
  plat::SpriteFrame* frame = plat::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
  if (!frame) return nullptr;
  return ParticleEmitter::Create(dictionary, frame);
}

}  // namespace zarn
