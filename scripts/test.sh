#!/usr/bin/env bash
# Builds Ondulor and runs every test, headless; ends with CTest's summary line.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
ondulor_build
export QT_QPA_PLATFORM=offscreen
cd "$ONDULOR_BUILT_DIR"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300
