#!/usr/bin/env bash
# Builds Ondulor and starts it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
ondulor_build
exec "$ONDULOR_BUILT_DIR/bin/Ondulor" "$@"
