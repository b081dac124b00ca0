# SPDX-License-Identifier: MIT
"""The README's first Python program runs and draws what it says."""

import os
import re

import pendril
from conftest import SOURCE_DIR


def test_the_readme_first_program(tmp_path, capsys, monkeypatch):
    readme = (SOURCE_DIR / "README.md").read_text()
    section = readme[readme.index("## Using the unit from Python"):]
    program = re.search(r"```python\n(.*?)```", section, re.S).group(1)
    monkeypatch.chdir(tmp_path)
    exec(compile(program, "README.md", "exec"), {})
    rows = [line.strip(" []").split() for line in capsys.readouterr().out.splitlines()]
    assert rows == [["FFFFFF"] * 4] + [["203060"] * 4] * 3 + [["FFFFFF"] * 4]
    picture = pendril.load_png(os.path.join(tmp_path, "first.png"))
    assert picture.size == (192, 96) and picture.pixels[0, 0] == 0xFF0000 and picture.pixels[48, 96] == 0x203060
