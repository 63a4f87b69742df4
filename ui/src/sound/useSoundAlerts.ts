import { useEffect, useState } from "preact/hooks";
import type { Task } from "../model";
import { createAlertDetector } from "./alerts";
import { readSoundSettings } from "./settings";
import { useSoundPlayer } from "./useSoundPlayer";

/** Sounds when a new copy of the tasks holds one that has arrived or become due. */
export function useSoundAlerts(tasks: Task[] | undefined): void {
  const player = useSoundPlayer();
  const [shouldSound] = useState(createAlertDetector);

  useEffect(() => {
    try {
      if (tasks && shouldSound(tasks, Date.now())) player.play(readSoundSettings());
    } catch (error) {
      // The root view runs this: a chime is not worth the page.
      console.error("Sound alert failed", error);
    }
  }, [tasks, shouldSound, player]);
}
