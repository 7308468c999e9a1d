/*
 * Looks up the current root on each call and lends its image provider.
 */
#include "presentation/widgets/common/run_page_images.h"

#include "paginor_app.h"

namespace paginor {

PageImageProvider *runPageImages()
{
    PaginorApp *root = PaginorApp::current();
    return root ? &root->pageImages() : nullptr;
}

} // namespace paginor
