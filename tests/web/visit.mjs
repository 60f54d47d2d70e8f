// A child's visit as the loading tests and the figures play it: taps as soon as each screen
// takes touches, straight from the title into an activity.
import { fingerDown, fingerUp, sleep } from './harness.mjs';

export const ACTIVITIES = ['Spa_View', 'MackOver_View', 'DressUp_View'];

export async function tap(game, x, y) {
  await fingerDown(game, 0, [x, y]);
  await sleep(40);
  await fingerUp(game, 0);
}

export const onScreen = (game, name, ms = 120000) => game.waitFor((n) => window.zw.screen() === n, name, ms);

/** Play on the title, the first character, activity n (1 the spa), each a second after its screen is built. */
export async function tapStraightInto(game, n) {
  await onScreen(game, 'Main_Screen');
  await sleep(1300);
  await tap(game, 550, 472);
  await onScreen(game, 'Character_Selection');
  await sleep(1500);
  await tap(game, 384, 512);
  await onScreen(game, 'Level_Screen');
  await sleep(1500);
  for (let i = 1; i < n; ++i) {
    await tap(game, 683, 525);
    await sleep(1300);
  }
  await tap(game, 384, 512);
  await onScreen(game, ACTIVITIES[n - 1]);
}

export const packComplete = (game) => game.waitFor(() => window.zw.packCompleteMs !== null, undefined, 180000);
