#!/usr/bin/env python3
"""Puts the browser build together in its output folder, as it is served.

Usage: web-dist.py GAME_DIR WEB_DIR OUT_DIR

GAME_DIR holds emscripten's tessarine.js, .wasm and .data, WEB_DIR the page's sources (index.html,
sw.js, manifest.webmanifest, icon.svg). OUT_DIR gets:
- the three game files, the manifest and the icons (PNG at the sizes phones ask for, rendered from
  icon.svg with rsvg-convert);
- index.html and sw.js with the build written into them: its version (a hash of every file's
  content) and each file with its size and hash, so that the page fetches "tessarine.wasm?v=HASH"
  and the service worker caches the build under "tessarine-VERSION";
- next to every file that compresses, FILE.gz (gzip -9) and FILE.br (brotli -q 11), which the
  server sends to a browser that accepts them.
Anything else in OUT_DIR (a file of an older build) is removed. Prints the sizes of a first visit.
"""
import gzip
import hashlib
import json
import shutil
import subprocess
import sys
from pathlib import Path

GAME_FILES = ["tessarine.js", "tessarine.wasm", "tessarine.data"]
# Square icons: Android asks for 192 and 512 (one of them maskable), iOS for 180.
ICONS = {"icon-180.png": 180, "icon-192.png": 192, "icon-512.png": 512, "icon-maskable-512.png": 512}
COMPRESSED = {".js", ".wasm", ".data", ".html", ".webmanifest", ".svg"}
BUILD_MARK = '"@BUILD@"'


def digest(data: bytes) -> str:
    return hashlib.sha256(data).hexdigest()[:16]


def write_if_changed(path: Path, data: bytes) -> None:
    if not path.exists() or path.read_bytes() != data:
        tmp = path.with_name(path.name + ".tmp")
        tmp.write_bytes(data)
        tmp.replace(path)


def fill_template(path: Path, build: dict) -> bytes:
    text = path.read_text(encoding="utf-8")
    if text.count(BUILD_MARK) != 1:
        raise SystemExit(f"web-dist: {path} must hold {BUILD_MARK} exactly once")
    return text.replace(BUILD_MARK, json.dumps(build, separators=(",", ":"))).encode("utf-8")


def compress(path: Path, brotli: str | None) -> None:
    data = path.read_bytes()
    write_if_changed(path.with_name(path.name + ".gz"), gzip.compress(data, 9, mtime=0))
    br = path.with_name(path.name + ".br")
    if brotli:
        tmp = br.with_name(br.name + ".encode")
        subprocess.run([brotli, "-q", "11", "-f", "-o", str(tmp), str(path)], check=True)
        write_if_changed(br, tmp.read_bytes())
        tmp.unlink()


def main() -> int:
    game, web, out = (Path(a) for a in sys.argv[1:4])
    out.mkdir(parents=True, exist_ok=True)
    wanted: set[str] = set()

    for name in GAME_FILES:
        write_if_changed(out / name, (game / name).read_bytes())
    shutil.copyfile(web / "icon.svg", out / "icon.svg")
    rsvg = shutil.which("rsvg-convert")
    if not rsvg:
        raise SystemExit("web-dist: rsvg-convert is missing (Debian's librsvg2-bin)")
    for name, size in ICONS.items():
        tmp = out / (name + ".render")
        subprocess.run([rsvg, "-w", str(size), "-h", str(size), "-o", str(tmp), str(web / "icon.svg")],
                       check=True)
        write_if_changed(out / name, tmp.read_bytes())
        tmp.unlink()
    shutil.copyfile(web / "manifest.webmanifest", out / "manifest.webmanifest")

    # What the page fetches with its progress bar, and what the service worker keeps as well.
    fetched = [{"name": n, "size": (out / n).stat().st_size, "hash": digest((out / n).read_bytes())}
               for n in GAME_FILES]
    kept = [{"name": n, "hash": digest((out / n).read_bytes())}
            for n in ["manifest.webmanifest", "icon.svg", *ICONS]]
    templates = b"".join((web / t).read_bytes() for t in ["index.html", "sw.js"])
    version = digest(json.dumps([fetched, kept]).encode() + templates)
    build = {"version": version, "files": fetched, "shell": kept}
    write_if_changed(out / "index.html", fill_template(web / "index.html", build))
    write_if_changed(out / "sw.js", fill_template(web / "sw.js", build))

    brotli = shutil.which("brotli")
    served = [*GAME_FILES, "index.html", "sw.js", "manifest.webmanifest", "icon.svg", *ICONS]
    for name in served:
        wanted.add(name)
        if Path(name).suffix in COMPRESSED:
            compress(out / name, brotli)
            wanted.add(name + ".gz")
            if brotli:
                wanted.add(name + ".br")
    for stale in out.iterdir():
        if stale.name not in wanted:
            if stale.is_dir():
                shutil.rmtree(stale)
            else:
                stale.unlink()

    # A first visit fetches these; the figures are what travels, in the best encoding on offer.
    first_visit = [*GAME_FILES, "index.html", "sw.js", "manifest.webmanifest", "icon-192.png"]

    def sent(name: str, encoding: str) -> int:
        variant = out / f"{name}.{encoding}"
        return (variant if variant.exists() else out / name).stat().st_size

    raw = sum((out / n).stat().st_size for n in first_visit)
    gz = sum(sent(n, "gz") for n in first_visit)
    br = sum(sent(n, "br") for n in first_visit)
    mb = lambda n: f"{n / 1e6:.2f} MB"  # noqa: E731
    print(f"web-dist: version {version}; a first visit downloads {mb(raw)} uncompressed, "
          f"{mb(gz)} with gzip, {mb(br)} with brotli")
    for name in GAME_FILES:
        print(f"web-dist:   {name}: {mb(sent(name, 'raw'))}, gzip {mb(sent(name, 'gz'))}, "
              f"brotli {mb(sent(name, 'br'))}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
