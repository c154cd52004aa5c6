#!/usr/bin/env python3
"""Writes build.json into a dist folder: the size and SHA-256 of each file the
page loads or keeps offline, and the build's name (a hash of them all); and
writes the service worker there with that name stamped in, so that a browser
sees a new worker, and caches a new build, exactly when a file changed.

    build_manifest.py DIST WORKER_TEMPLATE FILE...
"""
import hashlib
import json
import pathlib
import sys


def main():
    dist = pathlib.Path(sys.argv[1])
    template = pathlib.Path(sys.argv[2]).read_text()
    files = []
    for name in sys.argv[3:]:
        data = (dist / name).read_bytes()
        files.append({"name": name, "size": len(data), "sha256": hashlib.sha256(data).hexdigest()})
    listing = "".join(f"{f['name']} {f['size']} {f['sha256']}\n" for f in files)
    build = hashlib.sha256(listing.encode()).hexdigest()[:16]
    (dist / "build.json").write_text(json.dumps({"build": build, "files": files}, indent=1) + "\n")
    (dist / "sw.js").write_text(template.replace("@BUILD@", build))
    print(build)


if __name__ == "__main__":
    main()
