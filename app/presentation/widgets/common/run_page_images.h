#pragma once

namespace paginor {

class PageImageProvider;

// The pictures every screen of the run shows, or none before the run's root is built.
PageImageProvider *runPageImages();

} // namespace paginor
