#!/usr/bin/env bash
# Builds the browser build (scripts/web.sh) and plays it by touch in Debian's chromium through
# puppeteer-core (tests/web/): the first launch, a lost heart, a reload that resumes the run
# (first-launch.test.mjs); on two phones and a tablet the app's behaviour: offline starts from
# the service worker, an update, Retry, two tabs, refused storage, a hidden page
# (app.test.mjs), with the compressed sizes and the second start's time printed. The
# screenshots land in build/web-test/.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/lib/packages.sh
ensure_packages chromium
# Node comes with emscripten; npm may come with it or as Debian's own package.
command -v npm >/dev/null 2>&1 || ensure_packages npm

scripts/web.sh

# puppeteer-core exactly as the lock file pins it, each package checked against its integrity
# hash; no install script of a downloaded package runs.
stamp=tests/web/node_modules/.lock-installed
if ! cmp -s tests/web/package-lock.json "$stamp" 2>/dev/null; then
  (cd tests/web && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
  cp tests/web/package-lock.json "$stamp"
fi

node --test tests/web/
