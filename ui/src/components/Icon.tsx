import {
  ArrowRightToLine,
  Check,
  ChevronDown,
  ChevronRight,
  ChevronUp,
  Clock,
  Copy,
  Cpu,
  ExternalLink,
  Eye,
  Folder,
  Layers,
  Mail,
  MessageCircle,
  Minus,
  Phone,
  Play,
  Plus,
  Send,
  Settings,
  Sparkles,
  Square,
  Trash,
  TriangleAlert,
  Users,
  X,
  Zap,
} from "lucide-preact";

const ICONS = {
  phone: Phone,
  mail: Mail,
  chat: MessageCircle,
  users: Users,
  cpu: Cpu,
  bolt: Zap,
  eye: Eye,
  plus: Plus,
  gear: Settings,
  collapse: ArrowRightToLine,
  play: Play,
  minus: Minus,
  maximize: Square,
  x: X,
  trash: Trash,
  copy: Copy,
  clock: Clock,
  check: Check,
  external: ExternalLink,
  folder: Folder,
  chevronDown: ChevronDown,
  chevronUp: ChevronUp,
  chevronRight: ChevronRight,
  alert: TriangleAlert,
  layers: Layers,
  send: Send,
  sparkle: Sparkles,
};

export type IconName = keyof typeof ICONS;

type Props = {
  name: IconName;
  size?: number;
  stroke?: number;
};

/** A decorative line icon in the current text colour. */
export function Icon({ name, size = 18, stroke = 1.8 }: Props) {
  const Drawing = ICONS[name];
  return <Drawing size={size} strokeWidth={stroke} aria-hidden="true" />;
}
