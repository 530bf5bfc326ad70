/*
 * Keeps the one list of gallery pages, which starts with the built-in ones and can grow at run
 * time.
 */
#include "app/gallery/GalleryPages.h"

namespace App {

namespace {
std::vector<GalleryPage>& Pages() {
    // Built on first use, so even a page registered during static initialisation lands after the
    // built-in ones.
    static std::vector<GalleryPage> pages = {
        {"Widgets", BuildWidgetsPage}, {"Motion", BuildMotionPage}, {"Faces", BuildFacesPage},
        {"Backs", BuildBacksPage},     {"Tables", BuildTablesPage}, {"Icons", BuildIconsPage},
        {"Sounds", BuildSoundsPage},
        {"Windows", BuildWindowsPage},
    };
    return pages;
}
}  // namespace

const std::vector<GalleryPage>& GalleryPages() {
    return Pages();
}

void RegisterGalleryPage(GalleryPage page) {
    Pages().push_back(std::move(page));
}

}  // namespace App
