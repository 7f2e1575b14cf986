// halvorn-assets: draws Halvorn's own artwork (brand header, window icon, currency and bone
// icons) with Qt and synthesizes the notification sound with sox and lame, so anyone can
// regenerate the files under assets/.
//
//   halvorn-assets [ASSET_DIR]    (default: ./assets)
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QRadialGradient>

#include "shell/currency_icons.h"

namespace {

constexpr int ICON_SIZE = 60;  // shown at a third: 20 px
const QColor GOLD("#d8ae68");
const QColor GOLD_LIGHT("#f0d49a");
const QColor GOLD_DARK("#8a6630");

bool save(const QImage& image, const QString& path) {
  if (!image.save(path, "PNG", 9)) {
    std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

QImage blank(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

// A faceted rune stone: the emblem of the window icon and the brand header.
void draw_emblem(QPainter& p, const QRectF& box) {
  const QPointF c = box.center();
  const double r = box.width() / 2.0;
  QPainterPath hexagon;
  for (int i = 0; i < 6; ++i) {
    const double a = M_PI / 6 + i * M_PI / 3;
    const QPointF point(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    if (i == 0)
      hexagon.moveTo(point);
    else
      hexagon.lineTo(point);
  }
  hexagon.closeSubpath();
  QLinearGradient fill(box.topLeft(), box.bottomRight());
  fill.setColorAt(0, QColor("#2a2418"));
  fill.setColorAt(1, QColor("#0d0f12"));
  p.setPen(QPen(GOLD, std::max(1.0, r * 0.12)));
  p.setBrush(fill);
  p.drawPath(hexagon);
  // An "H" rune with a diagonal stroke.
  QPen rune(GOLD_LIGHT, std::max(1.2, r * 0.16), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(rune);
  const double w = r * 0.42, h = r * 0.55;
  p.drawLine(QPointF(c.x() - w, c.y() - h), QPointF(c.x() - w, c.y() + h));
  p.drawLine(QPointF(c.x() + w, c.y() - h), QPointF(c.x() + w, c.y() + h));
  p.drawLine(QPointF(c.x() - w, c.y() + h * 0.25), QPointF(c.x() + w, c.y() - h * 0.25));
}

QImage window_icon(int size) {
  QImage image = blank(size, size);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const double margin = size * 0.06;
  draw_emblem(p, QRectF(margin, margin, size - 2 * margin, size - 2 * margin));
  return image;
}

QImage brand_header() {
  QImage image = blank(176, 34);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  draw_emblem(p, QRectF(2, 2, 30, 30));
  QFont font("DejaVu Serif");
  font.setPixelSize(20);
  font.setBold(true);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 2.5);
  QPainterPath text;
  text.addText(QPointF(42, 25), font, "HALVORN");
  QLinearGradient gold(0, 6, 0, 28);
  gold.setColorAt(0, GOLD_LIGHT);
  gold.setColorAt(1, GOLD_DARK);
  p.setPen(Qt::NoPen);
  p.setBrush(gold);
  p.drawPath(text);
  return image;
}

struct OrbArt {
  const char* name;
  QColor core;
  QColor rim;
  int rays;  // 0: a plain orb; otherwise a star with this many points
};

QImage orb_icon(const OrbArt& art) {
  QImage image = blank(ICON_SIZE, ICON_SIZE);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF c(ICON_SIZE / 2.0, ICON_SIZE / 2.0);
  const double r = ICON_SIZE * 0.40;
  QRadialGradient glow(c - QPointF(r * 0.35, r * 0.35), r * 1.3);
  glow.setColorAt(0, art.core.lighter(160));
  glow.setColorAt(0.55, art.core);
  glow.setColorAt(1, art.rim);
  p.setPen(QPen(art.rim.darker(150), 2));
  p.setBrush(glow);
  p.drawEllipse(c, r, r);
  if (art.rays > 0) {
    QPainterPath star;
    for (int i = 0; i < art.rays * 2; ++i) {
      const double a = -M_PI / 2 + i * M_PI / art.rays;
      const double radius = (i % 2 == 0) ? r * 0.62 : r * 0.26;
      const QPointF point(c.x() + radius * std::cos(a), c.y() + radius * std::sin(a));
      if (i == 0)
        star.moveTo(point);
      else
        star.lineTo(point);
    }
    star.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawPath(star);
  }
  // Highlight.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 150));
  p.drawEllipse(c - QPointF(r * 0.38, r * 0.42), r * 0.2, r * 0.14);
  return image;
}

QImage mirror_icon() {
  QImage image = blank(ICON_SIZE, ICON_SIZE);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF frame(14, 6, 32, 48);
  p.setPen(QPen(GOLD, 4));
  QLinearGradient glass(frame.topLeft(), frame.bottomRight());
  glass.setColorAt(0, QColor("#e8f4ff"));
  glass.setColorAt(0.5, QColor("#8fb8d8"));
  glass.setColorAt(1, QColor("#3c5a78"));
  p.setBrush(glass);
  p.drawEllipse(frame);
  p.setPen(QPen(QColor(255, 255, 255, 190), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(22, 18), QPointF(28, 12));
  return image;
}

QColor bone_tone(const std::string& tier) {
  if (tier == "gnawed") return QColor("#b59a72");
  if (tier == "preserved") return QColor("#e9e0c8");
  return QColor("#a9b8c8");  // ancient
}

// Simple silhouettes of the three bone kinds that ship: rib, jawbone, collarbone; cranium and
// vertebrae for the preserved tier.
QImage bone_icon(const std::string& tier, const std::string& kind) {
  QImage image = blank(ICON_SIZE, ICON_SIZE);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor tone = bone_tone(tier);
  QPen outline(tone.darker(190), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  QPen body(tone, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  auto stroke = [&](const QPainterPath& path) {
    QPen under = outline;
    under.setWidthF(body.widthF() + 3);
    p.strokePath(path, under);
    p.strokePath(path, body);
  };
  QPainterPath path;
  if (kind == "rib") {
    path.moveTo(14, 50);
    path.cubicTo(8, 26, 26, 8, 48, 12);
    stroke(path);
  } else if (kind == "jawbone") {
    path.moveTo(12, 14);
    path.lineTo(16, 42);
    path.cubicTo(20, 52, 40, 52, 46, 42);
    path.lineTo(50, 16);
    stroke(path);
    p.setPen(QPen(QColor("#f8f6ef"), 3, Qt::SolidLine, Qt::RoundCap));
    for (int x = 22; x <= 40; x += 6) p.drawLine(QPointF(x, 40), QPointF(x, 35));
  } else if (kind == "collarbone") {
    path.moveTo(8, 38);
    path.cubicTo(20, 22, 36, 44, 52, 24);
    stroke(path);
    p.setPen(outline);
    p.setBrush(tone);
    p.drawEllipse(QPointF(8, 38), 5, 5);
    p.drawEllipse(QPointF(52, 24), 5, 5);
  } else if (kind == "cranium") {
    p.setPen(outline);
    p.setBrush(tone);
    p.drawEllipse(QRectF(12, 8, 36, 34));
    p.drawRoundedRect(QRectF(20, 34, 20, 16), 4, 4);
    p.setBrush(QColor("#2a2418"));
    p.drawEllipse(QRectF(19, 22, 8, 9));
    p.drawEllipse(QRectF(33, 22, 8, 9));
  } else {  // vertebrae
    p.setPen(outline);
    p.setBrush(tone);
    for (int i = 0; i < 3; ++i) {
      const double y = 10 + i * 15;
      p.drawRoundedRect(QRectF(18, y, 24, 11), 4, 4);
      p.drawLine(QPointF(12, y + 5), QPointF(18, y + 5));
      p.drawLine(QPointF(42, y + 5), QPointF(48, y + 5));
    }
  }
  return image;
}

bool make_sound(const QString& audio_dir) {
  const QString wav = QDir(audio_dir).filePath("ding.wav");
  const QString mp3 = QDir(audio_dir).filePath("ding.mp3");
  // A short bell: a fundamental and its octave with a quick attack and a long decay.
  const QStringList sox_args = {"-n",    "-r",   "44100", "-c",          "2",    "-b",
                                "16",    wav,    "synth", "0.9",         "sine", "1568",
                                "sine",  "3136", "remix", "1v0.7,2v0.3", "fade", "l",
                                "0.004", "0.9",  "0.85",  "gain",        "-n",   "-3"};
  if (QProcess::execute("sox", sox_args) != 0) {
    std::fprintf(stderr, "sox failed; is it installed?\n");
    return false;
  }
  const int lame = QProcess::execute(
      "lame", {"--quiet", "-b", "64", "-m", "m", "--noreplaygain", "-t", wav, mp3});
  QFile::remove(wav);
  if (lame != 0) {
    std::fprintf(stderr, "lame failed; is it installed?\n");
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QGuiApplication app(argc, argv);
  const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("assets");
  QDir dir(root);
  for (const char* sub : {"icons/currency", "audio"}) dir.mkpath(sub);
  bool ok = true;

  ok &= save(brand_header(), dir.filePath("icons/brand-header.png"));
  ok &= save(window_icon(64), dir.filePath("icons/window-icon.png"));
  // The .ico carries the sizes Windows asks for in title bars, the task bar and Alt+Tab.
  {
    std::vector<QImage> sizes;
    for (int size : {16, 24, 32, 48, 64}) sizes.push_back(window_icon(size));
    // Qt's ICO writer stores one image; write the multi-size file ourselves (PNG entries).
    QFile ico(dir.filePath("icons/window-icon.ico"));
    if (ico.open(QIODevice::WriteOnly)) {
      QByteArray header, directory, payload;
      auto u16 = [](QByteArray& b, int v) {
        b.append(char(v & 0xff)).append(char((v >> 8) & 0xff));
      };
      auto u32 = [&](QByteArray& b, int v) {
        u16(b, v & 0xffff);
        u16(b, (v >> 16) & 0xffff);
      };
      u16(header, 0);
      u16(header, 1);
      u16(header, static_cast<int>(sizes.size()));
      int offset = 6 + 16 * static_cast<int>(sizes.size());
      for (const QImage& image : sizes) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG", 9);
        directory.append(char(image.width() % 256)).append(char(image.height() % 256));
        directory.append(char(0)).append(char(0));
        u16(directory, 1);
        u16(directory, 32);
        u32(directory, static_cast<int>(png.size()));
        u32(directory, offset);
        offset += static_cast<int>(png.size());
        payload.append(png);
      }
      ico.write(header + directory + payload);
    } else {
      ok = false;
    }
  }

  const std::vector<OrbArt> orbs = {
      {"Orb of Transmutation", QColor("#6fa8dc"), QColor("#1f4e79"), 0},
      {"Orb of Augmentation", QColor("#8e7cc3"), QColor("#3d2a73"), 4},
      {"Perfect Orb of Augmentation", QColor("#c9a0ff"), QColor("#4b2a8a"), 8},
      {"Regal Orb", QColor("#f1c232"), QColor("#7f5f00"), 5},
      {"Exalted Orb", QColor("#eeeeee"), QColor("#7a7a7a"), 6},
      {"Chaos Orb", QColor("#e69138"), QColor("#783f04"), 7},
      {"Orb of Annulment", QColor("#d9d2e9"), QColor("#5b5270"), 3},
      {"Divine Orb", QColor("#ffe599"), QColor("#b45f06"), 8},
      {"Fracturing Orb", QColor("#93c47d"), QColor("#274e13"), 3},
      {"Vaal Orb", QColor("#cc0000"), QColor("#4c0000"), 4},
  };
  for (const OrbArt& orb : orbs) {
    ok &= save(orb_icon(orb), dir.filePath(QString::fromStdString(
                                  "icons/currency/" + halvorn::icon_filename(orb.name))));
  }
  ok &= save(mirror_icon(), dir.filePath("icons/currency/mirror-of-kalandra.png"));
  const std::vector<std::pair<std::string, std::string>> bones = {
      {"gnawed", "rib"},        {"gnawed", "jawbone"},      {"gnawed", "collarbone"},
      {"preserved", "rib"},     {"preserved", "jawbone"},   {"preserved", "collarbone"},
      {"preserved", "cranium"}, {"preserved", "vertebrae"}, {"ancient", "rib"},
      {"ancient", "jawbone"},   {"ancient", "collarbone"},
  };
  for (const auto& [tier, kind] : bones) {
    ok &=
        save(bone_icon(tier, kind),
             dir.filePath(QString::fromStdString("icons/currency/" + tier + "-" + kind + ".png")));
  }

  ok &= make_sound(dir.filePath("audio"));
  std::printf("%s assets in %s\n", ok ? "wrote" : "FAILED to write some",
              qPrintable(dir.absolutePath()));
  return ok ? 0 : 1;
}
