"""The desktop game, Java host and all, in a window on a virtual display of its own, played by the mouse."""
import os
import re
import secrets
import subprocess
import time
from pathlib import Path

from drive.client import ROOT

BUILD = ROOT / "build/release"
DESIGN_WIDTH = 768
# How often a tap that did not take is tried again, and for how long a wait may take at all.
RETRY = 0.1
PATIENCE = 60


class Window:
    """One launch on its own display, home and backend. The home is a fresh one in the folder, unless a prepared one
    is given: a folder with the game's data in `data/velmora`, whose backend keeps its data in `data/velmora/backend`.
    """

    def __init__(self, library, folder, home=None):
        self.folder = Path(folder)
        self.trace = self.folder / "trace"
        self.library = library
        self.home = Path(home) if home else None
        self.processes = []
        self.lines = []
        self.read = 0

    def __enter__(self):
        home = self.home
        if home is None:
            home = self.folder / "home"
            home.mkdir()
        display_pipe = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(display_pipe[1]), "-screen", "0", "1280x1024x24",
                                 "-nolisten", "tcp"], pass_fds=[display_pipe[1]], stderr=subprocess.DEVNULL)
        self.processes.append(xvfb)
        os.close(display_pipe[1])
        with open(display_pipe[0]) as pipe:
            self.display = ":" + pipe.readline().strip()
        self.env = {**os.environ, "HOME": str(home), "XDG_DATA_HOME": str(home / "data"),
                    "XDG_CONFIG_HOME": str(home / "config"), "XDG_CACHE_HOME": str(home / "cache"),
                    "DISPLAY": self.display, "VELMORA_TRACE": str(self.trace),
                    "VELMORA_PUBLISHER_SECRET": secrets.token_hex(16)}
        self.env.pop("VELMORA_VERBOSE", None)
        backend_data = home / "data/velmora/backend" if self.home else home / "backend"
        backend = subprocess.Popen([BUILD / "velmora-backend", "--data", backend_data, "--content",
                                    ROOT / "build/data/packs", "--port", "0"], stdout=subprocess.PIPE,
                                   stderr=subprocess.DEVNULL, env=self.env, text=True)
        self.processes.append(backend)
        self.env["VELMORA_BACKEND_URL"] = backend.stdout.readline().strip()
        self.start = time.time()
        self.game = subprocess.Popen(host_command(self.library), env=self.env, stdout=subprocess.DEVNULL,
                                     stderr=open(self.folder / "log", "w"))
        self.processes.append(self.game)
        return self

    def __exit__(self, *error):
        for process in reversed(self.processes):
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()

    def follow(self):
        """The trace's new lines, as (seconds from the launch, words)."""
        if self.game.poll() is not None:
            raise RuntimeError("the game ended:\n" + (self.folder / "log").read_text()[-2000:])
        if self.trace.exists():
            text = self.trace.read_text()
            complete = text[:text.rfind("\n") + 1]
            for line in complete.splitlines()[len(self.lines):]:
                stamp, words = line.split(" ", 1)
                self.lines.append((float(stamp) - self.start, words))
        fresh = self.lines[self.read:]
        self.read = len(self.lines)
        return fresh

    def await_line(self, pattern, since=0.0):
        deadline = time.time() + PATIENCE
        while time.time() < deadline:
            self.follow()
            for stamp, words in self.lines:
                if stamp >= since and re.match(pattern, words):
                    return stamp
            time.sleep(0.01)
        raise RuntimeError(f"no '{pattern}' in the trace within {PATIENCE} s")

    def tap(self, design):
        window = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "^Velmora$"], env=self.env,
                                capture_output=True, text=True, check=True).stdout.split()[0]
        geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], env=self.env,
                                  capture_output=True, text=True, check=True).stdout
        size = dict(line.split("=") for line in geometry.split())
        width, height = int(size["WIDTH"]), int(size["HEIGHT"])
        design_height = int(height / width * DESIGN_WIDTH)
        x, y = design[0] / DESIGN_WIDTH * width, height - design[1] / design_height * height
        subprocess.run(["xdotool", "mousemove", "--window", window, str(round(x)), str(round(y)), "click", "1"],
                       env=self.env, check=True)

    def tap_until(self, design, pattern, since):
        """Taps until the trace shows that it took; gives when it took."""
        while True:
            tapped = time.time() - self.start
            self.tap(design)
            try:
                deadline = time.time() + RETRY
                while time.time() < deadline:
                    self.follow()
                    took = [stamp for stamp, words in self.lines if stamp >= tapped and re.match(pattern, words)]
                    if took:
                        return took[0]
                    time.sleep(0.01)
            finally:
                if time.time() - self.start > since + PATIENCE:
                    raise RuntimeError(f"tapping never led to '{pattern}'")


def host_command(library):
    """The host's launch with a library, under the Java options of the library's build and with the data that build
    baked, since pictures are baked for the code that draws them: a build without either (an older one) runs as it
    always did."""
    folder = Path(library).parent if library else BUILD
    options = folder / "velmora-host.options"
    assets = folder.parent / "data/assets"
    return (["java"] + ([f"@{options}"] if options.exists() else []) + ["-jar", BUILD / "velmora-host.jar"] +
            ([library] + ([str(assets)] if assets.is_dir() else []) if library else []))


def short_names(libraries):
    """The libraries' paths, each cut to as few of its last parts as tell them apart; "build" for the build's own."""
    paths = [Path(library).parts if library else ("build",) for library in libraries]
    for kept in range(2, max(len(parts) for parts in paths) + 1):
        names = [str(Path(*parts[-kept:])) for parts in paths]
        if len(set(names)) == len(names):
            return names
    return [str(Path(*parts)) for parts in paths]
