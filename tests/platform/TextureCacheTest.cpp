/*
 * Loads small generated images through the texture cache, both directly and through its background
 * loader. A direct load decodes and registers the texture at once under its path. An asynchronous
 * load is decoded on another thread, but its texture is registered and its callback called only
 * when the main thread's queue is drained, so tests must drain before they look. A creation hook
 * records the path of each new texture, which separates a real load from a cache hit.
 */
#include "support/TestPaths.h"
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "ResourceTestSupport.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/TextureCache.h"

namespace {

using plat::Texture2D;
using plat::TextureCache;

class TextureCacheTest : public restest::ResourceTest {
protected:
  void SetUp() override {
    restest::ResourceTest::SetUp();
    writeResource("img/rgba.png", restest::makePng(5, 3, 4));
    writeResource("img/grey.png", restest::makePng(2, 7, 1));
    writeResource("img/photo.jpg", restest::fixture("photo_8x6.jpg"));
    // Starts like a PNG but has no valid contents, so it gets as far as the decoder and fails
    // there.
    writeResource("img/broken.png", "\x89PNG not really");
    // The hook captures the fixture, so it may run only while the fixture exists.
    cache()->setCreateHook([this](Texture2D* texture) { created.push_back(texture->getPath()); });
  }
  TextureCache* cache() { return TextureCache::getInstance(); }

  // Runs frames until `done` or a generous bound; the loader thread decodes
  // in the background.
  template <typename Pred>
  void runFramesUntil(Pred done) {
    // The condition is tested before each drain, so nothing is drained once it holds. Sleeping at
    // least 1 ms a round makes the limit five seconds or more. Running out is not reported, so
    // callers have to check the result themselves.
    for (int frame = 0; frame < 5000 && !done(); ++frame) {
      plat::drainMainThreadQueue();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  std::vector<std::string> created;
};

TEST_F(TextureCacheTest, LoadsPngAndJpegWithTheirSizes) {
  const struct {
    const char* path;
    int width;
    int height;
    bool alpha;
  } cases[] = {
      {"img/rgba.png", 5, 3, true},
      {"img/grey.png", 2, 7, false},
      {"img/photo.jpg", 8, 6, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    Texture2D* texture = cache()->addImage(c.path);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), c.width);
    EXPECT_EQ(texture->getPixelsHigh(), c.height);
    EXPECT_EQ(texture->hasAlpha(), c.alpha);
    EXPECT_EQ(texture->getPath(), c.path);
    EXPECT_EQ(cache()->getTextureForKey(c.path), texture);
  }
  EXPECT_EQ(cache()->count(), 3u);
}

TEST_F(TextureCacheTest, CreationHookFiresOncePerCreation) {
  Texture2D* first = cache()->addImage("img/rgba.png");
  EXPECT_EQ(cache()->addImage("img/rgba.png"), first);
  // Two calls but one entry: the second was answered from the cache.
  EXPECT_EQ(created, (std::vector<std::string>{"img/rgba.png"}));

  cache()->removeTextureForKey("img/rgba.png");
  EXPECT_EQ(cache()->getTextureForKey("img/rgba.png"), nullptr);
  EXPECT_EQ(cache()->count(), 0u);
  // After removal the path counts as new, so the image is read again and the hook fires a second
  // time.
  ASSERT_NE(cache()->addImage("img/rgba.png"), nullptr);
  EXPECT_EQ(created.size(), 2u);

  cache()->addImage("img/photo.jpg");
  cache()->removeAllTextures();
  EXPECT_EQ(cache()->count(), 0u);
  EXPECT_EQ(created.size(), 3u);
}

TEST_F(TextureCacheTest, UnreadableImagesGiveNullAndALogLine) {
  const struct {
    const char* path;
    const char* logged;
  } cases[] = {
      {"img/missing.png", "[TextureCache] cannot load img/missing.png"},
      {"img/broken.png", "[TextureCache] cannot load img/broken.png"},
      {"../img/rgba.png", "[FileUtils] refused path"},
  };
  // The three paths fail at different points: no file, a file that cannot be decoded, and a path
  // leading out of the resource tree.
  for (const auto& c : cases) {
    plat::LogCapture log;
    EXPECT_EQ(cache()->addImage(c.path), nullptr) << c.path;
    EXPECT_TRUE(log.contains(c.logged)) << c.path;
  }
  EXPECT_TRUE(created.empty());
  EXPECT_EQ(cache()->count(), 0u);
}

TEST_F(TextureCacheTest, ImageDecodedOnAWorkerBecomesATextureOnTheMainThread) {
  plat::Image* image = nullptr;
  std::thread worker([&] {
    image = new plat::Image();
    const std::string full = plat::FileUtils::getInstance()->fullPathForFilename("img/photo.jpg");
    // ASSERT returns from the enclosing function, which here is the lambda. A failed decode thus
    // ends the worker but not the test, and the checks after join find it.
    ASSERT_TRUE(image->initWithImageFile(full));
  });
  // join orders the worker's writes before the reads below, so image needs no lock.
  worker.join();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->getChannels(), 3);
  EXPECT_EQ(image->getData().size(), 8u * 6u * 3u);
  Texture2D* texture = cache()->addImage(image, "img/photo.jpg");
  // Gives back the reference from new; the texture has to be usable without the image.
  image->release();
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->getPixelsWide(), 8);
  EXPECT_EQ(cache()->getTextureForKey("img/photo.jpg"), texture);
  EXPECT_EQ(created.size(), 1u);
}

TEST_F(TextureCacheTest, AsyncLoadAnswersOnTheMainThreadOnlyWhenTheQueueIsDrained) {
  const std::thread::id mainThread = std::this_thread::get_id();
  int answers = 0;
  Texture2D* got = nullptr;
  std::thread::id answeredOn;
  cache()->addImageAsync("img/rgba.png", [&](Texture2D* texture) {
    ++answers;
    got = texture;
    answeredOn = std::this_thread::get_id();
  });
  // Give the loader ample time; without a drain nothing may arrive.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(answers, 0);
  // Even if decoding has finished by now, the texture is not in the cache: registering it is part
  // of the main thread's step.
  EXPECT_EQ(cache()->getTextureForKey("img/rgba.png"), nullptr);

  runFramesUntil([&] { return answers > 0; });
  ASSERT_EQ(answers, 1);
  EXPECT_EQ(answeredOn, mainThread);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->getPixelsWide(), 5);
  EXPECT_EQ(cache()->getTextureForKey("img/rgba.png"), got);
  EXPECT_EQ(created.size(), 1u);

  // A cached path still answers in a later frame, with no new texture.
  Texture2D* again = nullptr;
  cache()->addImageAsync("img/rgba.png", [&](Texture2D* texture) { again = texture; });
  // The answer must not come from inside addImageAsync even on a cache hit, so callers can rely on
  // one order of events. One drain is enough, as nothing has to be decoded.
  EXPECT_EQ(again, nullptr);
  plat::drainMainThreadQueue();
  EXPECT_EQ(again, got);
  EXPECT_EQ(created.size(), 1u);
}

TEST_F(TextureCacheTest, AsyncLoadsAnswerInRequestOrderAndFailuresWithNull) {
  std::vector<std::string> answers;
  for (const char* path : {"img/photo.jpg", "img/missing.png", "img/grey.png"}) {
    // path is captured by value because the loop variable is gone by the time the answer arrives.
    cache()->addImageAsync(path, [&answers, path](Texture2D* texture) {
      answers.push_back(std::string(path) + (texture ? ":ok" : ":null"));
    });
  }
  plat::LogCapture log;
  runFramesUntil([&] { return answers.size() == 3; });
  EXPECT_EQ(answers,
            (std::vector<std::string>{"img/photo.jpg:ok", "img/missing.png:null", "img/grey.png:ok"}));
  EXPECT_TRUE(log.contains("[TextureCache] cannot load img/missing.png"));
  // Both good images went through the hook; the missing one did not, though its callback still ran
  // in its turn.
  EXPECT_EQ(created.size(), 2u);
}

TEST_F(TextureCacheTest, DestroyingTheCacheDropsPendingAnswers) {
  int answers = 0;
  for (int i = 0; i < 5; ++i) cache()->addImageAsync("img/photo.jpg", [&](Texture2D*) { ++answers; });
  TextureCache::destroyInstance();
  // Runs whatever was queued before the cache went away. A result that still reached its callback
  // would show up in answers.
  plat::drainMainThreadQueue();
  EXPECT_EQ(answers, 0);
  EXPECT_EQ(TextureCache::getInstance()->count(), 0u);
}

TEST_F(TextureCacheTest, LoadsPendingAtTheDirectorsResetStayOutOfTheEmptiedCache) {
  // Large enough that most are still decoding when the reset comes.
  const std::string big = restest::makePng(512, 512, 4);
  constexpr int kLoads = 12;
  int answers = 0;
  for (int i = 0; i < kLoads; ++i) {
    std::string path = "img/big" + std::to_string(i) + ".png";
    writeResource(path, big);
    cache()->addImageAsync(path, [&answers](Texture2D*) { ++answers; });
  }
  plat::Director::getInstance()->reset();
  EXPECT_EQ(cache()->count(), 0u);
  // Read once the reset is over, as the baseline for the final check: a dropped load must not add
  // to it later.
  const int answeredBeforeReset = answers;
  // The loader works in order: once a later load answers, every earlier one
  // has been delivered or dropped.
  Texture2D* after = nullptr;
  cache()->addImageAsync("img/grey.png", [&after](Texture2D* texture) { after = texture; });
  runFramesUntil([&] { return after != nullptr; });
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(answers, answeredBeforeReset) << "a dropped load still answered";
  // The one entry is grey.png. Any big image decoded after the reset and still registered would
  // raise the count.
  EXPECT_EQ(cache()->count(), 1u) << "a load from before the reset filled the cache again";
}

TEST(TextureAssets, SampleLogoIsARealJpeg) {
  // Uses the decoder directly with a full path, so neither the cache nor the temporary resource
  // tree is involved.
  plat::Image image;
  ASSERT_TRUE(image.initWithImageFile(std::string(ZARN_ASSETS_DIR) + "/logo.jpg"));
  EXPECT_EQ(image.getWidth(), 64);
  EXPECT_EQ(image.getHeight(), 64);
}

}  // namespace
