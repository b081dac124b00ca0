# SPDX-License-Identifier: MIT
"""The extension pendril._pendril, built by the project's own CMake build (the
same sources, flags and exact floating-point rules as the C++ library) and
copied where setuptools expects it. The version is the one in project() of
the top-level CMakeLists.txt.

PENDRIL_CMAKE_BUILD_DIR chooses the CMake build folder (default: inside
setuptools' build_temp).
"""

import os
import pathlib
import re
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = pathlib.Path(__file__).resolve().parent.parent


def project_version():
    text = (ROOT / "CMakeLists.txt").read_text()
    return re.search(r"project\(\s*pendril\s+VERSION\s+([0-9.]+)", text).group(1)


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        build = pathlib.Path(os.environ.get("PENDRIL_CMAKE_BUILD_DIR") or pathlib.Path(self.build_temp) / "cmake")
        configure = ["cmake", "-S", str(ROOT), "-B", str(build), "-DCMAKE_BUILD_TYPE=Release",
                     "-DPython_EXECUTABLE=" + sys.executable, "-DPENDRIL_BUILD_PYTHON=ON",
                     "-DPENDRIL_BUILD_RENDER=ON", "-DPENDRIL_BUILD_IMAGE=ON", "-DPENDRIL_BUILD_TESTS=OFF",
                     "-DPENDRIL_BUILD_TESTER=OFF", "-DPENDRIL_BUILD_BENCH=OFF", "-DPENDRIL_BUILD_CONFORMANCE=OFF"]
        if shutil.which("ninja"):
            configure += ["-G", "Ninja"]
        subprocess.check_call(configure)
        jobs = str(min(os.cpu_count() or 1, 6))
        subprocess.check_call(["cmake", "--build", str(build), "--target", "pendril_python", "-j", jobs])
        built = sorted((build / "python" / "pendril").glob("_pendril*"))
        if not built:
            raise RuntimeError("the CMake build made no pendril._pendril (pybind11-dev and python3-dev installed?)")
        target = pathlib.Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built[0], target)


setup(
    version=project_version(),
    ext_modules=[Extension("pendril._pendril", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
)
