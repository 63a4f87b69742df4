import type { SoundSettings } from "./settings";

const SILENCE = 0.0001;
/** Where output is missing or not allowed, a resume may stay pending for ever. */
const RESUME_TIMEOUT = 3000;
/**
 * A sound has ended for the context while its last part still waits in the output's buffer, about
 * 70 ms in WebKitGTK, which reports no output latency. Suspending sooner cuts that part off.
 */
const OUTPUT_TAIL = 300;
/**
 * WebKitGTK gives the sound server its silence as gaps, in which the server's clock stands still.
 * The sink then finds the next sound late and drops part of it, or all of a short one. A
 * signal far below hearing, for as long as the context runs, keeps the stream and its clock going.
 */
const UNHEARD = 1e-6;
/**
 * The first time a context runs, the sound server starts to play about 100 ms after it, and what
 * the context renders meanwhile is never heard.
 */
const FIRST_START = 150;

function openContext(): AudioContext {
  const context = new AudioContext();
  const floor = context.createConstantSource();
  floor.offset.value = UNHEARD;
  floor.connect(context.destination);
  floor.start();
  return context;
}

function startChime(context: AudioContext, volume: number): AudioScheduledSourceNode {
  const start = context.currentTime;
  const envelope = context.createGain();
  envelope.gain.setValueAtTime(0, start);
  envelope.gain.linearRampToValueAtTime(Math.max(SILENCE, volume * 0.25), start + 0.02);
  envelope.gain.exponentialRampToValueAtTime(SILENCE, start + 0.35);

  const tone = context.createOscillator();
  tone.frequency.setValueAtTime(880, start);
  tone.frequency.setValueAtTime(1320, start + 0.12);
  tone.connect(envelope).connect(context.destination);
  tone.start(start);
  tone.stop(start + 0.36);
  return tone;
}

function startClip(context: AudioContext, clip: AudioBuffer, volume: number) {
  const source = new AudioBufferSourceNode(context, { buffer: clip });
  source.connect(new GainNode(context, { gain: volume })).connect(context.destination);
  source.start();
  return source;
}

async function decode(context: AudioContext, dataUrl: string): Promise<AudioBuffer | undefined> {
  try {
    const response = await fetch(dataUrl);
    return await context.decodeAudioData(await response.arrayBuffer());
  } catch {
    return undefined;
  }
}

function resume(context: AudioContext): Promise<void> {
  return new Promise((resolve, reject) => {
    context.resume().then(resolve, reject);
    setTimeout(reject, RESUME_TIMEOUT);
  });
}

/**
 * Plays the user's sound, or the chime when there is none or it cannot be decoded. The audio
 * context is made on first use and suspended between sounds, since a running one costs CPU.
 */
export class SoundPlayer {
  private context?: AudioContext;
  private clip?: { dataUrl: string; audio: Promise<AudioBuffer | undefined> };
  private soundsUnderWay = 0;
  /** The suspension that waits for the output to play the tail of the last sound. */
  private rest?: ReturnType<typeof setTimeout>;

  /** Answers whether a sound was started; never rejects. */
  async play({ enabled, volume, dataUrl }: SoundSettings): Promise<boolean> {
    if (!enabled || volume <= 0) return false;
    // A sound that ended before this one began may still be in the output; this one's end decides.
    clearTimeout(this.rest);
    this.soundsUnderWay++;
    try {
      const isNew = !this.context;
      this.context ??= openContext();
      const { context } = this;
      await resume(context);
      if (isNew) await new Promise((started) => setTimeout(started, FIRST_START));
      const clip = dataUrl ? await this.load(context, dataUrl) : undefined;
      const source = clip ? startClip(context, clip, volume) : startChime(context, volume);
      source.onended = () => this.endSound();
      return true;
    } catch {
      this.endSound();
      return false;
    }
  }

  dispose(): void {
    clearTimeout(this.rest);
    this.context?.close().catch(console.warn);
    this.context = undefined;
    this.clip = undefined;
  }

  private load(context: AudioContext, dataUrl: string) {
    if (this.clip?.dataUrl !== dataUrl) this.clip = { dataUrl, audio: decode(context, dataUrl) };
    return this.clip.audio;
  }

  private endSound(): void {
    this.soundsUnderWay--;
    if (this.soundsUnderWay > 0 || !this.context) return;
    const { context } = this;
    const buffered = 1000 * (context.baseLatency + (context.outputLatency || 0)) + OUTPUT_TAIL;
    this.rest = setTimeout(() => context.suspend().catch(console.warn), buffered);
  }
}
