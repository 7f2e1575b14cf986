// halvorn-screenshots: renders every page of the main window in the dark and the light
// appearance to PNG files at 1440 x 900, offscreen, so the look can be reviewed without a display.
//
//   halvorn-screenshots OUTPUT_DIR [ASSET_DIR]
#include <cstdio>
#include <string>

#include <QApplication>
#include <QDir>
#include <QMainWindow>

#include "crafting/craft_vocabulary.h"
#include "ui/shell/application_shell.h"
#include "ui/widgets/page_stack.h"

namespace {

// The values the window shows right after a first start.
struct DemoValues {
  halvorn::Observable<std::string> status_var{"STOPPED"};
  halvorn::Observable<bool> dark_mode_var{true};
  halvorn::Observable<std::string> craft_mode_var{"Explicit Spam"};
  halvorn::Observable<std::string> currency_var{"Chaos Orb"};
  halvorn::Observable<std::string> item_base_var{"Any item"};
  halvorn::Observable<std::string> match_rule_var{"Any selected"};
  halvorn::Observable<std::string> required_count_var{"1"};
};

QString file_name(int index, const char* label, bool dark) {
  QString slug = QString::fromUtf8(label).toLower();
  slug.replace('&', "and");
  slug = slug.split(' ', Qt::SkipEmptyParts).join('-');
  return QStringLiteral("%1-%2-%3.png").arg(index).arg(slug, dark ? "dark" : "light");
}

}  // namespace

int main(int argc, char** argv) {
  if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: halvorn-screenshots OUTPUT_DIR [ASSET_DIR]\n");
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  const QString assets = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("assets");
  QDir().mkpath(out);

  int written = 0;
  for (bool dark : {true, false}) {
    DemoValues values;
    values.dark_mode_var.set(dark);
    QMainWindow window;
    window.setWindowTitle("Halvorn");
    halvorn::ShellValues shell_values;
    shell_values.status_var = &values.status_var;
    shell_values.dark_mode_var = &values.dark_mode_var;
    shell_values.craft_mode_var = &values.craft_mode_var;
    shell_values.currency_var = &values.currency_var;
    shell_values.item_base_var = &values.item_base_var;
    shell_values.match_rule_var = &values.match_rule_var;
    shell_values.required_count_var = &values.required_count_var;
    for (auto mode : halvorn::CRAFT_MODES) shell_values.available_modes.emplace_back(mode.name);
    for (auto c : halvorn::CURRENCIES) shell_values.available_currencies.emplace_back(c);
    for (auto base : halvorn::ITEM_BASES) shell_values.item_bases.emplace_back(base);
    shell_values.brand_header_file = (assets + "/icons/brand-header.png").toStdString();
    shell_values.currency_icon_dir = (assets + "/icons/currency").toStdString();
    auto* shell = new halvorn::ApplicationShell(&window, shell_values);
    shell->build_application_ui();
    window.resize(1440, 900);
    window.show();
    for (int i = 0; i < halvorn::PAGE_COUNT; ++i) {
      shell->_select_page(i);
      QApplication::processEvents();
      const QString path = QDir(out).filePath(
          file_name(i, halvorn::page_list()[static_cast<size_t>(i)].label, dark));
      if (window.grab().save(path, "PNG")) {
        ++written;
      } else {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
      }
    }
    window.close();
  }
  std::printf("%d screenshots in %s\n", written, qPrintable(QDir(out).absolutePath()));
  return written == 2 * halvorn::PAGE_COUNT ? 0 : 1;
}
