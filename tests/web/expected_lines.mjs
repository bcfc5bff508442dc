// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The lines the desktop window's tables expect, written with a comma; each locale's separator
// replaces it.

export function proportionLines(wrist, chest, biceps, waist, hip, hips, neck, forearm) {
  return [`At a wrist ${wrist} cm.`, `The grasp of a breast will make about ${chest}cm.`,
    `The grasp of a biceps will make about ${biceps} cm.`,
    `The grasp of a waist will make about ${waist} cm.`,
    `The grasp of a hip will make about ${hip} cm.`, `The grasp of hips will make about ${hips} cm.`,
    `The grasp of a neck will make about ${neck} cm.`,
    `The grasp of a forearm will make about ${forearm} cm.`];
}

export function energyLines(norm, protein, energy, goal) {
  return [`Your norm of calories per day ${norm} calories`, `Protein per day  ${protein} gramme`,
    `That will make   ${energy} calories`, `New norm of calories  ${goal} calories`];
}

export const WRIST_17 = proportionLines("17", "110,5", "39,78", "77,35", "58,56", "93,92",
  "40,88", "32,05");
export const WRIST_15 = proportionLines("15", "97,5", "35,1", "68,25", "51,67", "82,88", "36,08",
  "28,27");
export const EVERYDAY = [...WRIST_17, ...energyLines("3022", "96", "384", "2525")];
