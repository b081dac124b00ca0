// SPDX-License-Identifier: MIT
// Types of pendril/testing (testing.js).
import type { Surface } from './pendril.js';

export const UPDATE_VARIABLE: 'PENDRIL_UPDATE_GOLDEN';

/** A file: URL (the platform's URL class, described without needing its declarations). */
export interface FileUrl {
  readonly href: string;
  readonly protocol: string;
}

/** Asserts that surface has the pixels of the golden PNG at path; see testing.js. */
export function assertSameImage(surface: Surface, path: string | FileUrl, options?: { update?: boolean }): void;
