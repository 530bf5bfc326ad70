// appicons: writes the program's icon at the sizes a desktop looks for, in the freedesktop
// icon-theme layout (<out>/<N>x<N>/apps/<name>.png), so the install step can copy the tree as
// it is into share/icons/hicolor.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/art/AppIcon.h"

int main(int argc, char** argv) {
    CLI::App app{"Writes the program's icon at every size of the hicolor icon theme"};
    std::string out;
    std::string name = "solitaire";
    std::vector<int> sizes{16, 22, 24, 32, 48, 64, 128, 256, 512};
    app.add_option("--out", out, "Folder of the icon tree (created when missing)")->required();
    app.add_option("--name", name, "File name of the icon, without .png")->capture_default_str();
    app.add_option("--sizes", sizes, "Sizes in pixels")->check(CLI::Range(16, 1024));
    CLI11_PARSE(app, argc, argv);

    bool ok = true;
    for (int size : sizes) {
        const std::string edge = std::to_string(size);
        const auto dir = std::filesystem::path(out) / (edge + "x" + edge) / "apps";
        std::error_code error;
        std::filesystem::create_directories(dir, error);
        const auto file = dir / (name + ".png");
        if (error || !Art::AppIcon(size).WritePng(file.string())) {
            std::cerr << "appicons: cannot write " << file << "\n";
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
