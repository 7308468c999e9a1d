#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running Paginor need.
# Only missing packages are installed; nothing is printed when all are present.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config make
  qt6-base-dev qt6-declarative-dev qt6-pdf-dev qt6-multimedia-dev qcoro-qt6-dev
  qt6-declarative-private-dev  # Qt Quick's accessible item, which the screens' own extends
  libopencv-core-dev libopencv-imgproc-dev libopencv-imgcodecs-dev
  libjpeg62-turbo-dev  # page pictures decoded at 1/2, 1/4 or 1/8 of their size
  libpodofo-dev libtesseract-dev libleptonica-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # run time
  tesseract-ocr tesseract-ocr-por tesseract-ocr-eng fonts-roboto-unhinted
  fonts-material-design-icons-iconfont  # the icons, by name
  qt6-translations-l10n  # Qt's own texts (the file chooser's) in Portuguese
  xdg-utils  # xdg-open shows a filed PDF's folder in the file manager
  qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
  qml6-module-qtquick-layouts qml6-module-qtquick-window qml6-module-qtquick-shapes
  qml6-module-qtmultimedia
  qml6-module-qttest
  # tutorial videos: Qt Multimedia plays through GStreamer; without these plug-ins a player
  # given a source crashes instead of reporting an error
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav
  # tests: checking PDFs and images, screens under a virtual display
  poppler-utils qpdf xvfb xauth attr openbox
  # the walks under a screen reader: a session bus, the accessibility bus, a listener
  dbus-x11 at-spi2-core python3-pyatspi
  # the walk under Orca itself: the reader, its speech server and voice, the Portuguese locale,
  # and keys pressed through the X server, the only keys Orca hears
  orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng locales xdotool
  # tests of the install and the Debian package (make package, scripts/check-package.sh): the
  # desktop entry's and the metadata's validators, the window's properties, what CPack finds the
  # ELF files and their library packages with, lintian, hardening-check (devscripts)
  desktop-file-utils appstream x11-utils file dpkg-dev lintian devscripts
  # looking at a screen by hand: screenshots, closing the window (xdotool, above, the pointer and keys)
  imagemagick wmctrl
)

exec bash "$(dirname "$0")/apt-install-missing.sh" "${packages[@]}"
