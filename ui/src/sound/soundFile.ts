const MAX_BYTES = 1_048_576;

/** Reads the user's own sound as a data URL. Rejects with a message for the user. */
export async function readSoundFile(file: File): Promise<string> {
  if (!file.type.startsWith("audio/")) throw new Error("Choose an audio file.");
  if (file.size > MAX_BYTES) throw new Error("Sound file must be under 1 MB.");

  const reader = new FileReader();
  await new Promise((resolve) => {
    reader.onloadend = resolve;
    reader.readAsDataURL(file);
  });
  if (file.size === 0 || typeof reader.result !== "string")
    throw new Error("Could not read that file.");
  return reader.result;
}
