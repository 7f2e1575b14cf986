// The controller's picture slot over a wiki on the loopback HTTPS server: a capture shows the
// base type's picture at the slot's size, a later capture wins over a late picture, a class
// change clears the slot, a failed lookup says so, and a hanging lookup leaves the UI running.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QLabel>

#include <functional>
#include <string>

#include "app/app_fixture.h"
#include "item_art/wiki_fixture.h"

namespace halvorn {
namespace {

constexpr const char* RING_TEXT =
    "Item Class: Rings\nRarity: Normal\nSapphire Ring\n--------\nItem Level: 12\n";
constexpr const char* AMULET_TEXT =
    "Item Class: Amulets\nRarity: Normal\nJade Amulet\n--------\nItem Level: 12\n";

std::string png_picture(QColor colour) {
  QImage image(160, 160, QImage::Format_ARGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

class ItemArtSlotTest : public AppFixture {
 protected:
  ItemArtSlotTest() {
    server.on_get("/w/api.php", [this](const TestRequest& request) {
      std::lock_guard lock(mutex_);
      for (const auto& [base, reply] : answers_) {
        if (request.query() == lookup_query(base)) return reply;
      }
      return TestReply::with(200, "application/json", R"({"query":{"pages":{}}})");
    });
  }
  ~ItemArtSlotTest() override {
    // The controller first, while the server can still answer its workers.
    app_.reset();
    delete window_.data();
  }

  Controller& make_art_app() {
    AppEnvironment env = environment();
    env.item_art_source.wiki_api = server.url("/w/api.php");
    env.item_art_source.allowed_image_hosts = {server.host()};
    env.item_art_source.ca_file = HttpsTestServer::ca_file();
    env.item_art_source.lookup_timeout = std::chrono::seconds(20);
    env.item_art_source.download_timeout = std::chrono::seconds(20);
    Controller& app = make_app(std::move(env));
    EXPECT_NE(app.item_art.label(), nullptr);
    return app;
  }

  void answer(const std::string& base_type, TestReply reply) {
    std::lock_guard lock(mutex_);
    answers_[base_type] = std::move(reply);
  }
  void serve_picture(const std::string& base_type, const std::string& name, QColor colour,
                     std::chrono::milliseconds delay = {}) {
    answer(base_type,
           TestReply::with(200, "application/json", image_answer(server.url("/images/" + name))));
    server.reply("/images/" + name, TestReply::with(200, "image/png", png_picture(colour), delay));
  }

  // What the capture does: the item is parsed, then its picture is asked for.
  static void capture(Controller& app, const char* text) {
    app.capture.capture_text(text);
    app.item_art.load_item_art(*app.capture.captured_snapshot());
  }

  static bool wait_until(const std::function<bool()>& done, int milliseconds = 30000) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
      if (timer.elapsed() > milliseconds) return false;
      run_event_loop_for(10);
    }
    return true;
  }

  static QColor shown_colour(Controller& app) {
    const QPixmap picture = app.item_art.label()->pixmap();
    return picture.toImage().pixelColor(picture.width() / 2, picture.height() / 2);
  }
  static std::string caption(Controller& app) { return app.item_art.label()->text().toStdString(); }

  std::mutex mutex_;
  std::map<std::string, TestReply> answers_;
  HttpsTestServer server;
};

TEST_F(ItemArtSlotTest, ACaptureShowsThePictureAtTheSlotsSize) {
  serve_picture("Sapphire Ring", "ring.png", Qt::blue);
  Controller& app = make_art_app();
  capture(app, RING_TEXT);
  EXPECT_EQ(caption(app), "LOADING\nART");
  ASSERT_TRUE(wait_until([&] { return !app.item_art.label()->pixmap().isNull(); }));

  const QPixmap picture = app.item_art.label()->pixmap();
  const qreal ratio = app.item_art.label()->devicePixelRatioF();
  EXPECT_DOUBLE_EQ(picture.devicePixelRatio(), ratio);
  EXPECT_EQ(picture.deviceIndependentSize().toSize(), QSize(112, 112));
  EXPECT_EQ(picture.size(), QSize(qRound(112 * ratio), qRound(112 * ratio)));
  EXPECT_EQ(shown_colour(app), QColor(Qt::blue));
  EXPECT_EQ(caption(app), "");
  EXPECT_FALSE(app.item_art.item_art_image().isNull());
}

TEST_F(ItemArtSlotTest, ALaterCaptureWinsOverALatePicture) {
  serve_picture("Sapphire Ring", "ring.png", Qt::red, std::chrono::milliseconds(1500));
  serve_picture("Jade Amulet", "amulet.png", Qt::green);
  Controller& app = make_art_app();
  capture(app, RING_TEXT);
  capture(app, AMULET_TEXT);
  ASSERT_TRUE(wait_until([&] { return !app.item_art.label()->pixmap().isNull(); }));
  EXPECT_EQ(shown_colour(app), QColor(Qt::green));

  // The ring's picture arrives after the amulet's and is dropped.
  ASSERT_TRUE(wait_until([&] { return app.item_art.loader()->running() == 0; }));
  ASSERT_TRUE(wait_until([&] { return app.item_art.arrived() == 0; }));  // the tick took it
  EXPECT_EQ(server.request_count("/images/ring.png"), 1u);
  EXPECT_EQ(shown_colour(app), QColor(Qt::green));
}

TEST_F(ItemArtSlotTest, AnyItemClearsTheSlot) {
  serve_picture("Sapphire Ring", "ring.png", Qt::blue);
  Controller& app = make_art_app();
  capture(app, RING_TEXT);
  ASSERT_TRUE(wait_until([&] { return !app.item_art.label()->pixmap().isNull(); }));

  app.vars.item_base_var.set("Any item");
  app.manual_item_class_changed();
  EXPECT_TRUE(app.item_art.label()->pixmap().isNull());
  EXPECT_TRUE(app.item_art.item_art_image().isNull());
  EXPECT_EQ(caption(app), "ITEM\nART");
}

TEST_F(ItemArtSlotTest, AClassChangeDropsAPictureStillOnItsWay) {
  serve_picture("Sapphire Ring", "ring.png", Qt::blue, std::chrono::milliseconds(800));
  Controller& app = make_art_app();
  capture(app, RING_TEXT);
  app.vars.item_base_var.set("Any item");
  app.manual_item_class_changed();
  ASSERT_TRUE(wait_until([&] { return app.item_art.loader()->running() == 0; }));
  ASSERT_TRUE(wait_until([&] { return app.item_art.arrived() == 0; }));  // the tick took it
  EXPECT_TRUE(app.item_art.label()->pixmap().isNull());
  EXPECT_EQ(caption(app), "ITEM\nART");
}

TEST_F(ItemArtSlotTest, AFailedLookupSaysArtNotAvailable) {
  struct Case {
    const char* name;
    TestReply reply;
  };
  const Case cases[] = {
      {"server error", TestReply::with(500, "text/plain", "down")},
      {"bad JSON", TestReply::with(200, "application/json", "{not json")},
      {"no image", TestReply::with(200, "application/json", R"({"query":{"pages":{}}})")},
  };
  Controller& app = make_art_app();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answer("Sapphire Ring", c.reply);
    capture(app, RING_TEXT);
    ASSERT_TRUE(wait_until([&] { return caption(app) == "ART NOT\nAVAILABLE"; }));
    EXPECT_TRUE(app.item_art.label()->pixmap().isNull());
  }
}

TEST_F(ItemArtSlotTest, TheTickKeepsRunningWhileALookupHangs) {
  server.hang("/w/api.php");
  Controller& app = make_art_app();
  capture(app, RING_TEXT);
  for (int expected = 1; expected <= 3; ++expected) {
    app.run.ui_events.put({UiEventKind::clipboard_check, {}});
    ASSERT_TRUE(
        wait_until([&] { return app.statistics.session().clipboard_checks == expected; }, 5000));
  }
  EXPECT_EQ(caption(app), "LOADING\nART");
  EXPECT_EQ(app.item_art.loader()->running(), 1u);
}

}  // namespace
}  // namespace halvorn
