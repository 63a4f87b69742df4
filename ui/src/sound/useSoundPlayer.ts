import { useEffect, useState } from "preact/hooks";
import { SoundPlayer } from "./player";

/** A player that lives as long as the component. */
export function useSoundPlayer(): SoundPlayer {
  const [player] = useState(() => new SoundPlayer());
  useEffect(() => () => player.dispose(), [player]);
  return player;
}
